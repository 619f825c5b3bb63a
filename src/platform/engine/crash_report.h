// Crash reports: on a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL)
// or an uncaught exception the game writes crash-YYYYMMDD-HHMMSS.txt in its
// data directory: version, seed, scene, frame, the backtrace with function
// names and source lines, the last log lines and the run's recent input as a
// script that replays to the crash. Everything the handler needs is kept in
// buffers allocated before any crash; it runs on its own signal stack and
// touches nothing of the player's store. Every line of a report that is not
// part of the script starts with '#', so the report itself is a script:
// `ember-grill --headless --script crash-....txt` replays it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crash {

// Installs the handlers (once, early in main). Reports need a directory
// (SetReportDir); until then a crash says so on stderr only.
void Install();
// Where reports go. The directory exists and is writable.
void SetReportDir(const std::filesystem::path& dir);
void SetRunInfo(std::string_view version, uint64_t seed);
// Called every frame: the frame being run and the active scene.
void NoteFrame(int64_t frame, std::string_view scene);

// The run's input as script text, kept for a report. The header is replaced
// whole; lines are appended to a ring of the most recent input (megabytes: a
// whole session of play as a rule); the pending text is the current frame's
// lines, not yet final. `lastLineFrame` is the frame the script's last line
// (pending included) applies in, and `fingerBusy` whether that frame's last
// line is a finger action (it takes that frame).
void SetScriptHeader(std::string_view text);
void AppendScript(std::string_view lines);
void SetScriptPending(std::string_view lines, int64_t lastLineFrame, bool fingerBusy);

// The end of a script that replays to `endFrame`: a wait so that the quit
// comes in that frame, then the quit. Written into `out` (at least 48 bytes);
// returns the length. Allocates nothing (the signal handler uses it too).
size_t ScriptTail(int64_t endFrame, int64_t lastLineFrame, bool fingerBusy, char* out, size_t size);

// At a start: the report the previous run left, if it crashed (said once:
// the note is removed). Then at most `keep` reports are kept, the newest.
std::optional<std::filesystem::path> TakePreviousCrash(const std::filesystem::path& dir);
void KeepNewestReports(const std::filesystem::path& dir, size_t keep = 5);

// Test-only: crashes the game with SIGSEGV in a function of this name.
[[noreturn]] void CrashOnPurpose();

}  // namespace engine::crash
