// backward-cpp is a large header: this is the only file that includes it.
#include "platform/engine/crash_report.h"

#define BACKWARD_HAS_DW 1
#include <backward.hpp>

#include <cxxabi.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "platform/engine/log.h"

namespace engine::crash {
namespace {

constexpr const char* kNoteName = "last-crash";
constexpr size_t kScriptRingBytes = 8u << 20;  // hours of a person's play; a bot level is ~100 KB
constexpr size_t kLogRingBytes = 64u << 10;
constexpr int kLogLinesShown = 40;
constexpr unsigned kBacktraceSeconds = 10;  // resolving symbols may hang after heap damage

// Everything a report needs, allocated before any crash (zeroed static memory
// costs nothing until it is touched).
struct State {
  char dir[4096] = {};
  char version[64] = "unknown";
  char seed[32] = "unknown";
  char scene[128] = {};
  std::atomic<int64_t> frame{0};
  char header[8192] = {};
  size_t headerLength = 0;
  char ring[kScriptRingBytes];
  size_t ringWritten = 0;  // bytes ever appended; the ring holds the last kScriptRingBytes
  char pending[8192] = {};
  size_t pendingLength = 0;
  int64_t lastLineFrame = 1;
  bool fingerBusy = false;
  char log[kLogRingBytes];
  size_t logWritten = 0;
  std::mutex logMutex;
  long utcOffsetSeconds = 0;
  char path[4200] = {};
  char line[2048] = {};
  int fd = -1;
  int signal = 0;
  std::atomic<bool> reporting{false};
};
State g;
char g_altStack[8u << 20];  // symbol resolution needs a deep stack

// --- writing, with nothing but write(2) ---

void Put(int fd, const char* text, size_t n) {
  while (fd >= 0 && n > 0) {
    ssize_t done = write(fd, text, n);
    if (done <= 0) return;
    text += done;
    n -= static_cast<size_t>(done);
  }
}
void Put(int fd, const char* text) {
  Put(fd, text, std::strlen(text));
}
size_t FormatInt(int64_t value, char* out) {
  char digits[24];
  size_t n = 0;
  bool negative = value < 0;
  uint64_t v = negative ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  size_t length = 0;
  if (negative) out[length++] = '-';
  while (n) out[length++] = digits[--n];
  out[length] = '\0';
  return length;
}
void PutInt(int fd, int64_t value) {
  char text[24];
  Put(fd, text, FormatInt(value, text));
}
void CopyText(char* to, size_t size, std::string_view from) {
  size_t n = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// Appends to a ring buffer of `capacity` bytes of which `written` were ever written.
void RingAppend(char* ring, size_t capacity, size_t& written, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t at = written % capacity;
    size_t n = std::min(text.size() - i, capacity - at);
    std::memcpy(ring + at, text.data() + i, n);
    i += n;
    written += n;
  }
}
// The ring's text from its oldest whole line on (or only its last lines), each
// line after `prefix`.
void RingWrite(int fd, const char* ring, size_t capacity, size_t written, const char* prefix,
               int lastLines) {
  size_t begin = written > capacity ? written - capacity : 0;
  if (written > capacity) {
    while (begin < written && ring[begin % capacity] != '\n') ++begin;
    ++begin;
  }
  if (lastLines > 0) {
    // Only the last lines: walk back over that many line starts.
    int seen = 0;
    size_t at = written;
    while (at > begin) {
      if (at != written && ring[(at - 1) % capacity] == '\n' && ++seen == lastLines) break;
      --at;
    }
    begin = at;
  }
  bool lineStart = true;
  for (size_t i = begin; i < written;) {
    size_t at = i % capacity;
    if (prefix && lineStart) Put(fd, prefix);
    const char* from = ring + at;
    size_t run = std::min(written - i, capacity - at);
    if (prefix) {
      const void* nl = std::memchr(from, '\n', run);
      if (nl) run = static_cast<size_t>(static_cast<const char*>(nl) - from) + 1;
      lineStart = nl != nullptr;
    }
    Put(fd, from, run);
    i += run;
  }
}

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian).
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

void Two(char*& p, int v) {
  *p++ = static_cast<char>('0' + v / 10 % 10);
  *p++ = static_cast<char>('0' + v % 10);
}

// "crash-YYYYMMDD-HHMMSS.txt" at the local time now, into `out`.
void ReportNameNow(char* out) {
  int64_t now = static_cast<int64_t>(time(nullptr)) + g.utcOffsetSeconds;
  int year, month, day;
  CivilFromDays(now >= 0 ? now / 86400 : (now - 86399) / 86400, year, month, day);
  int64_t second = ((now % 86400) + 86400) % 86400;
  char* p = out;
  std::memcpy(p, "crash-", 6);
  p += 6;
  Two(p, year / 100);
  Two(p, year % 100);
  Two(p, month);
  Two(p, day);
  *p++ = '-';
  Two(p, static_cast<int>(second / 3600));
  Two(p, static_cast<int>(second / 60 % 60));
  Two(p, static_cast<int>(second % 60));
  std::memcpy(p, ".txt", 5);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV (a bad memory access)";
    case SIGABRT:
      return "SIGABRT (aborted)";
    case SIGFPE:
      return "SIGFPE (an arithmetic fault)";
    case SIGBUS:
      return "SIGBUS (a bad memory access)";
    case SIGILL:
      return "SIGILL (an illegal instruction)";
    default:
      return "a fatal signal";
  }
}

// Opens the report file: the name of this second, or with "-2" ... when taken.
int OpenReport() {
  if (!g.dir[0]) return -1;
  char name[64];
  ReportNameNow(name);
  for (int attempt = 1; attempt < 10; ++attempt) {
    size_t dirLength = std::strlen(g.dir);
    std::memcpy(g.path, g.dir, dirLength);
    g.path[dirLength] = '/';
    char* p = g.path + dirLength + 1;
    std::memcpy(p, name, std::strlen(name) + 1);
    if (attempt > 1) {
      char* dot = std::strrchr(p, '.');
      *dot++ = '-';
      *dot++ = static_cast<char>('0' + attempt);
      std::memcpy(dot, ".txt", 5);
    }
    int fd = open(g.path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void WriteHeader(int fd, const char* what) {
  Put(fd, "# Ember Grill crash report\n# version ");
  Put(fd, g.version);
  Put(fd, "\n# seed ");
  Put(fd, g.seed);
  Put(fd, "\n# scene ");
  Put(fd, g.scene[0] ? g.scene : "(none yet)");
  Put(fd, "\n# frame ");
  PutInt(fd, g.frame.load());
  Put(fd, "\n# crashed with ");
  Put(fd, what);
  Put(fd, "\n#\n");
}

// Function, then file:line, of one frame (and of the calls inlined into it).
void WriteFrame(int fd, size_t index, const backward::ResolvedTrace& trace) {
  auto one = [&](const char* function, const std::string& file, unsigned line, bool inlined) {
    int n;
    if (!file.empty())
      n = std::snprintf(g.line, sizeof g.line, "#   %2zu %s%s at %s:%u\n", index,
                        inlined ? "(inlined) " : "", function, file.c_str(), line);
    else
      n = std::snprintf(g.line, sizeof g.line, "#   %2zu %s%s in %s\n", index,
                        inlined ? "(inlined) " : "", function, trace.object_filename.c_str());
    Put(fd, g.line, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof g.line) - 1)));
  };
  for (auto it = trace.inliners.rbegin(); it != trace.inliners.rend(); ++it)
    one(it->function.c_str(), it->filename, it->line, true);
  // The symbol's name says class and namespace; the debug name is only the last part.
  const std::string& function =
      !trace.object_function.empty() ? trace.object_function : trace.source.function;
  one(function.empty() ? "??" : function.c_str(), trace.source.filename, trace.source.line, false);
}

void WriteBacktrace(int fd, void* context, void* faultAddress) {
  Put(fd, "# backtrace, the crash first:\n");
  backward::StackTrace stack;
  void* at = nullptr;
#if defined(REG_RIP)
  if (context)
    at = reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#endif
  if (at)
    stack.load_from(at, 48, context, faultAddress);
  else
    stack.load_here(48);
  backward::TraceResolver resolver;
  resolver.load_stacktrace(stack);
  size_t shown = 0;
  for (size_t i = 0; i < stack.size(); ++i) {
    backward::ResolvedTrace trace = resolver.resolve(stack[i]);
    const std::string& function = trace.object_function;
    // The report's own frames say nothing about the crash.
    if (!at && shown == 0 && function.find("engine::crash::") != std::string::npos) continue;
    WriteFrame(fd, shown++, trace);
  }
  Put(fd, "#\n");
}

// Everything after the backtrace: log lines, the script, the note for the next start.
void FinishReport(int fd) {
  Put(fd, "# the last lines of the log:\n");
  RingWrite(fd, g.log, kLogRingBytes, g.logWritten, "#   ", kLogLinesShown);
  Put(fd, "#\n# the input of this run, a script that replays to the crash:\n");
  Put(fd, "#   ember-grill --headless --script ");
  Put(fd, g.path[0] ? g.path : "REPORT");
  Put(fd, "\n");
  if (g.ringWritten > kScriptRingBytes)
    Put(fd,
        "# (the run was longer than is kept: the input below starts after the run "
        "began, so it does not replay the same game)\n");
  Put(fd, g.header, g.headerLength);
  RingWrite(fd, g.ring, kScriptRingBytes, g.ringWritten, nullptr, 0);
  Put(fd, g.pending, g.pendingLength);
  char tail[64];
  Put(fd, tail, ScriptTail(g.frame.load(), g.lastLineFrame, g.fingerBusy, tail, sizeof tail));
  if (fd >= 0) {
    fsync(fd);
    close(fd);
    // The next start says once that this run crashed.
    char note[4200];
    size_t dirLength = std::strlen(g.dir);
    std::memcpy(note, g.dir, dirLength);
    note[dirLength] = '/';
    std::memcpy(note + dirLength + 1, kNoteName, std::strlen(kNoteName) + 1);
    int noteFd = open(note, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Put(noteFd, g.path);
    if (noteFd >= 0) close(noteFd);
    Put(2, "ember-grill: the game crashed; the report is ");
    Put(2, g.path);
    Put(2, "\n");
  } else {
    Put(2, "ember-grill: the game crashed; no report could be written\n");
  }
}

// The backtrace took too long (its symbol lookup may wait on a lock the crash
// left taken): the rest of the report is written without it.
void OnBacktraceTimeout(int) {
  Put(g.fd, "#   (the backtrace could not be finished)\n#\n");
  FinishReport(g.fd);
  signal(g.signal ? g.signal : SIGABRT, SIG_DFL);
  raise(g.signal ? g.signal : SIGABRT);
  _exit(128 + (g.signal ? g.signal : SIGABRT));
}

void WriteReport(const char* what, int sig, void* context, void* faultAddress) {
  g.signal = sig;
  g.fd = OpenReport();
  if (g.fd < 0) g.path[0] = '\0';
  WriteHeader(g.fd, what);
  struct sigaction timeout = {};
  timeout.sa_handler = OnBacktraceTimeout;
  timeout.sa_flags = SA_ONSTACK | SA_NODEFER;
  sigaction(SIGALRM, &timeout, nullptr);
  alarm(kBacktraceSeconds);
  if (g.fd >= 0) WriteBacktrace(g.fd, context, faultAddress);
  alarm(0);
  FinishReport(g.fd);
}

void OnSignal(int sig, siginfo_t* info, void* context) {
  if (!g.reporting.exchange(true)) WriteReport(SignalName(sig), sig, context, info->si_addr);
  // Ends the process as the signal would have.
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnTerminate() {
  std::string what = "an uncaught exception";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      int status = 0;
      char* type = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
      what = std::string("an uncaught exception, ") + (status == 0 && type ? type : "?") + ": " +
             e.what();
      std::free(type);
    } catch (...) {
    }
  }
  if (!g.reporting.exchange(true)) WriteReport(what.c_str(), SIGABRT, nullptr, nullptr);
  signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

void Install() {
  stack_t stack = {};
  stack.ss_sp = g_altStack;
  stack.ss_size = sizeof g_altStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action = {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) sigaction(sig, &action, nullptr);
  std::set_terminate(OnTerminate);
  time_t now = time(nullptr);
  tm local{};
  if (localtime_r(&now, &local)) g.utcOffsetSeconds = local.tm_gmtoff;
  // The log's recent lines, for the report (debug lines are too many to help).
  Debug::AddListener([](LogLevel level, const std::string& line) {
    if (level == LogLevel::Debug) return;
    const char* tag = level == LogLevel::Error     ? "error: "
                      : level == LogLevel::Warning ? "warning: "
                                                   : "";
    std::lock_guard lock(g.logMutex);
    RingAppend(g.log, kLogRingBytes, g.logWritten, tag);
    RingAppend(g.log, kLogRingBytes, g.logWritten, line);
    RingAppend(g.log, kLogRingBytes, g.logWritten, "\n");
  });
}

void SetReportDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  CopyText(g.dir, sizeof g.dir, (ec ? dir : absolute).string());
}

void SetRunInfo(std::string_view version, uint64_t seed) {
  CopyText(g.version, sizeof g.version, version);
  char digits[24];
  size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + seed % 10);
    seed /= 10;
  } while (seed);
  for (size_t i = 0; i < n; ++i) g.seed[i] = digits[n - 1 - i];
  g.seed[n] = '\0';
}

void NoteFrame(int64_t frame, std::string_view scene) {
  g.frame.store(frame);
  if (scene != g.scene) CopyText(g.scene, sizeof g.scene, scene);
}

void SetScriptHeader(std::string_view text) {
  g.headerLength = std::min(text.size(), sizeof g.header);
  std::memcpy(g.header, text.data(), g.headerLength);
}

void AppendScript(std::string_view lines) {
  RingAppend(g.ring, kScriptRingBytes, g.ringWritten, lines);
}

void SetScriptPending(std::string_view lines, int64_t lastLineFrame, bool fingerBusy) {
  g.pendingLength = std::min(lines.size(), sizeof g.pending);
  std::memcpy(g.pending, lines.data(), g.pendingLength);
  g.lastLineFrame = lastLineFrame;
  g.fingerBusy = fingerBusy;
}

size_t ScriptTail(int64_t endFrame, int64_t lastLineFrame, bool fingerBusy, char* out,
                  size_t size) {
  if (size < 48) return 0;
  // A wait begins in the frame after a finger action and in the same frame
  // after lines that take no frame.
  int64_t wait = endFrame - lastLineFrame - (fingerBusy ? 1 : 0);
  size_t n = 0;
  if (wait > 0) {
    std::memcpy(out, "wait ", 5);
    n = 5 + FormatInt(wait, out + 5);
    std::memcpy(out + n, "f\n", 2);
    n += 2;
  }
  std::memcpy(out + n, "quit\n", 5);
  return n + 5;
}

std::optional<std::filesystem::path> TakePreviousCrash(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path note = dir / kNoteName;
  if (!std::filesystem::exists(note, ec)) return std::nullopt;
  std::ifstream in(note);
  std::string report;
  std::getline(in, report);
  in.close();
  std::filesystem::remove(note, ec);
  if (report.empty()) return std::nullopt;
  return std::filesystem::path(report);
}

void KeepNewestReports(const std::filesystem::path& dir, size_t keep) {
  std::error_code ec;
  std::vector<std::filesystem::path> reports;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("crash-", 0) == 0 && entry.path().extension() == ".txt")
      reports.push_back(entry.path());
  }
  // The names sort by time.
  std::sort(reports.begin(), reports.end(), std::greater<>());
  for (size_t i = keep; i < reports.size(); ++i) std::filesystem::remove(reports[i], ec);
}

__attribute__((noinline)) void CrashOnPurpose() {
  // Read from memory the optimiser cannot see, so this is a real bad access
  // (a null write it could prove would become a trap instruction instead).
  static volatile uintptr_t address = 0;
  *reinterpret_cast<volatile int*>(address) = 1;
  std::abort();
}

}  // namespace engine::crash
