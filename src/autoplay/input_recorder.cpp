/*
 * Turns the input the game receives each frame into lines of a text script that can be replayed.
 * The newest frame is held back in current_, because an advert ending or a key release seen a
 * frame later can still change its lines. The next OnFrameInput, or Finish, renders it and appends
 * it to the script text and to the crash reporter's copy. When a file is given, snapshots of the
 * whole text go to a writer thread, so disk writes do not hold up the frame.
 */
#include "autoplay/input_recorder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "autoplay/input_script.h"
#include "platform/engine/crash_report.h"
#include "platform/engine/durable_file.h"
#include "platform/engine/engine.h"

namespace autoplay {
namespace {

constexpr auto kFlushInterval = std::chrono::milliseconds(1000);

// Pointer positions as floats that read back to the same float.
std::string Number(float value) {
  // Nine significant digits are enough to tell any two floats apart: 0.1f is written as
  // 0.100000001.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string Point(engine::Vector2 p) {
  return Number(p.x) + " " + Number(p.y);
}

// The closing lines for a script that stops at endFrame. The string takes its length from
// ScriptTail's return value.
std::string Tail(int64_t endFrame, int64_t lastLineFrame, bool fingerBusy) {
  char tail[64];
  return std::string(
      tail, engine::crash::ScriptTail(endFrame, lastLineFrame, fingerBusy, tail, sizeof tail));
}

}  // namespace

InputRecorder::InputRecorder(RecordingHeader header, std::filesystem::path file)
    : header_(std::move(header)), file_(std::move(file)) {
  std::time_t now = std::time(nullptr);
  char made[32] = "";
  if (std::tm utc{}; gmtime_r(&now, &utc))
    std::strftime(made, sizeof made, "%Y-%m-%d %H:%M:%S", &utc);
  headerText_ =
      engine::Str("# Ember Grill input recording, made ", made,
                  " UTC; replay it with ember-grill --headless --script FILE\n", "game ",
                  header_.game, "\nseed ", header_.seed, "\ntuning ", header_.tuning, "\nstore ",
                  header_.store, "\nadverts ", header_.advertsAuto ? "auto" : "manual", "\n");
  // Set before the check for a file, so a crash report has its header even when no file is
  // recorded.
  engine::crash::SetScriptHeader(headerText_);
  lastHandOff_ = std::chrono::steady_clock::now();
  if (file_.empty()) return;
  text_ = headerText_;
  writer_ = std::thread([this] { WriterLoop(); });
}

// After Finish the thread is already joined and nothing is left to do. Otherwise it must be joined
// here, since destroying a running std::thread ends the process.
InputRecorder::~InputRecorder() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  writer_.join();
}

// Focus and pause changes wait in between_ and open the next frame's lines, ahead of its keys and
// finger.
void InputRecorder::OnApplicationFocus(bool focused) {
  between_.push_back(focused ? "focus gained" : "focus lost");
}

void InputRecorder::OnApplicationPause(bool paused) {
  between_.push_back(paused ? "paused" : "resumed");
}

void InputRecorder::OnAdvertEnded(services::AdOutcome outcome) {
  // It ended in this frame, after the frame's input: a replay looks at the
  // advert once this frame is over.
  current_.lines.push_back(engine::Str("advert ", AdvertWord(outcome)));
  NoteCrashPending();
}

void InputRecorder::OnFrameInput(engine::World& world) {
  const int64_t frame = world.time().frameCount + 1;
  engine::crash::NoteFrame(frame, world.activeSceneName());
  const engine::InputState& input = world.input();

  // A key that went down last frame and is up again now is one press.
  std::vector<engine::KeyCode> ups;
  for (int k = 1; k < static_cast<int>(engine::KeyCode::Count); ++k)
    if (input.GetKeyUp(static_cast<engine::KeyCode>(k)))
      ups.push_back(static_cast<engine::KeyCode>(k));
  // Pressed in frame 10 and up in frame 11, a key becomes a single "key" line in frame 10 and
  // leaves no "key up" in frame 11. This has to come before FlushFrame, after which frame 10 can
  // no longer be changed.
  for (engine::KeyCode key : current_.downs) {
    auto up = std::find(ups.begin(), ups.end(), key);
    if (up == ups.end()) continue;
    ups.erase(up);
    std::string down = engine::Str("key down ", engine::KeyName(key));
    std::replace(current_.lines.begin(), current_.lines.end(), down,
                 engine::Str("key ", engine::KeyName(key)));
  }
  FlushFrame();

  current_ = Frame{};
  current_.number = frame;
  current_.lines = std::move(between_);
  between_.clear();
  const engine::ScreenState& screen = world.screen();
  if (screen.width != screenWidth_ || screen.height != screenHeight_) {
    screenWidth_ = screen.width;
    screenHeight_ = screen.height;
    current_.lines.push_back(engine::Str("size ", screenWidth_, " ", screenHeight_));
  }
  for (int k = 1; k < static_cast<int>(engine::KeyCode::Count); ++k) {
    auto key = static_cast<engine::KeyCode>(k);
    if (input.GetKeyDown(key)) {
      current_.lines.push_back(engine::Str("key down ", engine::KeyName(key)));
      current_.downs.push_back(key);
    }
  }
  for (engine::KeyCode key : ups)
    current_.lines.push_back(engine::Str("key up ", engine::KeyName(key)));

  if (!input.inputString().empty())
    current_.lines.push_back("type " + TypedTextWord(input.inputString()));
  // Touch-screen fingers (the mouse is finger 0, recorded as the finger below).
  const std::vector<engine::RawTouch>& touches = world.rawInput().touches;
  // Fingers are matched by id with the previous frame's; one that stays in place writes nothing.
  for (const engine::RawTouch& was : touches_)
    if (std::none_of(touches.begin(), touches.end(),
                     [&](const engine::RawTouch& t) { return t.fingerId == was.fingerId; }))
      current_.lines.push_back(engine::Str("finger ", was.fingerId, " up"));
  for (const engine::RawTouch& now : touches) {
    auto was = std::find_if(touches_.begin(), touches_.end(),
                            [&](const engine::RawTouch& t) { return t.fingerId == now.fingerId; });
    if (was == touches_.end() || was->position != now.position)
      current_.lines.push_back(engine::Str("finger ", now.fingerId, " at ", Point(now.position)));
  }
  touches_ = touches;

  const engine::Vector2 pointer = input.mousePosition2();
  const bool down = input.GetMouseButton(0);
  // A frame has at most one finger action. Press and release take precedence over a move and carry
  // the new position themselves.
  if (down && !pointerDown_)
    current_.finger = "press " + Point(pointer);
  else if (!down && pointerDown_)
    current_.finger = pointer == pointer_ ? std::string("release") : "release " + Point(pointer);
  else if (pointer != pointer_)
    current_.finger = "move " + Point(pointer) + " 1f";
  pointer_ = pointer;
  pointerDown_ = down;
  NoteCrashPending();

  // The tail ends at the previous frame, because this one is still held in current_ and not yet in
  // text_.
  if (!file_.empty() && std::chrono::steady_clock::now() - lastHandOff_ >= kFlushInterval)
    HandToWriter(frame - 1, false);
}

std::string InputRecorder::Render(const Frame& frame) const {
  if (frame.empty()) return {};
  std::string out;
  // A wait starts in the frame after a finger action, and at once after lines
  // that take no frame.
  int64_t wait = frame.number - lastLineFrame_ - (fingerBusy_ ? 1 : 0);
  if (wait > 0) out += engine::Str("wait ", wait, "f\n");
  for (const std::string& line : frame.lines) out += line + "\n";
  if (!frame.finger.empty()) out += frame.finger + "\n";
  return out;
}

void InputRecorder::FlushFrame() {
  if (current_.empty()) return;
  // Rendered before the two fields below change, since the wait is counted from the previous
  // written frame. Empty frames return above and so add up to one wait.
  std::string lines = Render(current_);
  lastLineFrame_ = current_.number;
  fingerBusy_ = !current_.finger.empty();
  engine::crash::AppendScript(lines);
  if (!file_.empty()) {
    std::lock_guard lock(mutex_);
    text_ += lines;
  }
  current_ = Frame{};
}

// Gives the crash reporter the held frame as it would be written now; called again whenever
// current_ changes.
void InputRecorder::NoteCrashPending() {
  if (current_.empty())
    engine::crash::SetScriptPending({}, lastLineFrame_, fingerBusy_);
  else
    engine::crash::SetScriptPending(Render(current_), current_.number, !current_.finger.empty());
}

void InputRecorder::HandToWriter(int64_t endFrame, bool last) {
  lastHandOff_ = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  // The tail goes only into the snapshot, so text_ can keep growing. A snapshot not yet written
  // may be replaced, as the newer one contains all of its lines.
  toWrite_ = text_ + Tail(endFrame, lastLineFrame_, fingerBusy_);
  writePending_ = true;
  if (last) stop_ = true;
  wake_.notify_all();
}

void InputRecorder::WriterLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return writePending_ || stop_; });
    // Checked before stop_, so the last snapshot is written before the thread ends.
    if (writePending_) {
      std::string contents = std::move(toWrite_);
      writePending_ = false;
      // Unlocked during the write, so the recording side can go on adding lines.
      lock.unlock();
      std::string error;
      bool ok = engine::WriteFileDurably(file_, contents, error);
      lock.lock();
      writeError_ = ok ? std::string() : error;  // the newest write tells
      continue;                                  // a hand-off while writing is written next
    }
    if (stop_) return;
  }
}

// Call it once when recording to a file: a second join would throw. Joining before reading
// writeError_ makes the result that of the final write.
bool InputRecorder::Finish(int64_t frames, std::string& error) {
  current_.downs.clear();
  FlushFrame();
  NoteCrashPending();
  if (file_.empty()) return true;
  HandToWriter(frames, true);
  writer_.join();
  std::lock_guard lock(mutex_);
  error = writeError_;
  return error.empty();
}

// Without the tail and the frame still held back; empty when no file was given.
std::string InputRecorder::text() const {
  std::lock_guard lock(mutex_);
  return text_;
}

}  // namespace autoplay
