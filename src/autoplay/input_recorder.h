// Records the game's input as an input script while it runs: what the game
// got each frame (the finger, keys, focus, the screen size) and how each
// advert ended, whoever gave it (a person in the window, the bot or a script).
// The script replays the run frame for frame, headless or in the window. Its
// lines go to the crash report's ring always, and to a file with --record:
// the whole file is written again through the durable-write helper (on its own
// thread) at least once a second, each time ending with a wait and a quit at
// the frame reached, so a game killed at any moment leaves a whole script that
// replays up to the last second.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/world.h"
#include "platform/services/house_ads.h"

namespace autoplay {

// What a replay must start from, named in the recording's header.
struct RecordingHeader {
  std::string game;         // the game's version
  uint64_t seed = 0;        // of the random generator
  std::string tuning;       // "defaults", or a digest of the remote configuration in use
  std::string store;        // "fresh", or a digest of the progress store at the start
  bool advertsAuto = true;  // adverts close themselves at the end of their countdown
};

class InputRecorder : public engine::InputObserver {
 public:
  // `file` empty: only the crash report's ring is kept.
  InputRecorder(RecordingHeader header, std::filesystem::path file);
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  void OnFrameInput(engine::World& world) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnAdvertEnded(services::AdOutcome outcome);

  // The run ended after `frames` frames: the last lines and the final write.
  // False, with `error` saying why, when the file cannot be written.
  bool Finish(int64_t frames, std::string& error);
  // The script so far, without its ending (with --record).
  std::string text() const;

 private:
  // The lines of one frame; final once the next frame's input is seen (a key
  // down that is up again the next frame becomes one "key" line).
  struct Frame {
    int64_t number = 0;
    std::vector<std::string> lines;      // lines that take no frame, in order
    std::vector<engine::KeyCode> downs;  // "key down" lines among them
    std::string finger;                  // the finger's action, if it did something
    bool empty() const { return lines.empty() && finger.empty(); }
  };
  std::string Render(const Frame& frame) const;
  void FlushFrame();
  void NoteCrashPending();
  void HandToWriter(int64_t endFrame, bool last);
  void WriterLoop();

  RecordingHeader header_;
  std::string headerText_;
  std::filesystem::path file_;
  Frame current_;
  std::vector<std::string> between_;  // focus and pause changes before the next frame
  int64_t lastLineFrame_ =
      1;  // the frame of the last flushed lines (the header is read in the first)
  bool fingerBusy_ = false;  // that frame's last line was a finger action
  int screenWidth_ = 0, screenHeight_ = 0;
  std::vector<engine::RawTouch> touches_;  // fingers of a touch screen, as last recorded
  engine::Vector2 pointer_{0, 0};
  bool pointerDown_ = false;
  std::chrono::steady_clock::time_point lastHandOff_;

  mutable std::mutex mutex_;
  std::string text_;  // header and flushed lines (with --record)
  std::condition_variable wake_;
  std::string toWrite_;
  bool writePending_ = false, stop_ = false;
  std::string writeError_;
  std::thread writer_;
};

}  // namespace autoplay
