#include "autoplay/input_script.h"

#include <charconv>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_layout.h"

namespace autoplay {
namespace {

using Kind = ScriptAction::Kind;

bool ReadNumber(std::string_view s, double& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// "1.5s" or "30f".
bool ReadDuration(std::string_view s, double& seconds, int& frames, bool& inFrames) {
  if (s.size() < 2) return false;
  char unit = s.back();
  double value = 0;
  if (!ReadNumber(s.substr(0, s.size() - 1), value) || value < 0) return false;
  if (unit == 's') {
    seconds = value;
    inFrames = false;
    return true;
  }
  if (unit == 'f' && value == static_cast<int>(value)) {
    frames = static_cast<int>(value);
    inFrames = true;
    return true;
  }
  return false;
}

bool ReadPoint(const std::vector<std::string>& w, size_t at, engine::Vector2& out) {
  double x = 0, y = 0;
  if (w.size() < at + 2 || !ReadNumber(w[at], x) || !ReadNumber(w[at + 1], y)) return false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

std::optional<ScriptAction> ParseLine(const std::vector<std::string>& w, std::string& why) {
  ScriptAction a;
  const std::string& verb = w[0];
  double seconds = 0;
  int frames = 0;
  bool inFrames = false;
  if (verb == "wait" && w.size() == 3 && (w[1] == "scene" || w[1] == "active")) {
    a.kind = w[1] == "scene" ? Kind::WaitScene : Kind::WaitActive;
    a.name = w[2];
  } else if ((verb == "wait" || verb == "hold") && w.size() == 2 &&
             ReadDuration(w[1], seconds, frames, inFrames)) {
    if (verb == "wait")
      a.kind = inFrames ? Kind::WaitFrames : Kind::WaitSeconds;
    else
      a.kind = inFrames ? Kind::HoldFrames : Kind::HoldSeconds;
    a.seconds = seconds;
    a.frames = frames;
  } else if (verb == "tap" && w.size() == 3 && ReadPoint(w, 1, a.point)) {
    a.kind = Kind::TapPoint;
  } else if (verb == "tap" && w.size() == 2) {
    a.kind = Kind::TapName;
    a.name = w[1];
  } else if (verb == "press" && w.size() == 3 && ReadPoint(w, 1, a.point)) {
    a.kind = Kind::Press;
  } else if (verb == "move" && w.size() == 4 && ReadPoint(w, 1, a.point) &&
             ReadDuration(w[3], seconds, frames, inFrames) && inFrames && frames > 0) {
    a.kind = Kind::Move;
    a.frames = frames;
  } else if (verb == "release" && w.size() == 1) {
    a.kind = Kind::Release;
  } else if (verb == "quit" && w.size() == 1) {
    a.kind = Kind::Quit;
  } else {
    why = "cannot read \"" + verb + "\" with these arguments";
    return std::nullopt;
  }
  return a;
}

}  // namespace

std::string ScriptError::Describe() const {
  return engine::Str("line ", line, ": ", message);
}

std::optional<std::vector<ScriptAction>> ParseInputScript(std::string_view text,
                                                          ScriptError& error) {
  std::vector<ScriptAction> actions;
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    std::string why;
    auto action = ParseLine(w, why);
    if (!action) {
      error = {number, why + ": " + raw};
      return std::nullopt;
    }
    action->line = number;
    action->text = raw;
    actions.push_back(std::move(*action));
  }
  return actions;
}

bool ScreenPointOf(const engine::GameObject& object, engine::Vector2& out) {
  auto point = engine::ui::Layout::ScreenPointOf(const_cast<engine::GameObject*>(&object));
  if (!point) return false;
  out = *point;
  return true;
}

InputScriptRunner::InputScriptRunner(engine::World& world, std::vector<ScriptAction> actions)
    : world_(world), actions_(std::move(actions)) {}

void InputScriptRunner::Sample(engine::RawInput& raw) {
  Advance();
  finger_.Sample(raw);
}

bool InputScriptRunner::TimedOut(const ScriptAction& action) {
  if (world_.time().unscaledTime - startReal_ < kWaitLimitSeconds) return false;
  Fail(action, engine::Str("waited ", kWaitLimitSeconds, " s in vain: ", action.text));
  return true;
}

void InputScriptRunner::Fail(const ScriptAction& action, std::string message) {
  error_ = ScriptError{action.line, std::move(message)};
  next_ = actions_.size();
  world_.Quit();
}

void InputScriptRunner::Advance() {
  while (next_ < actions_.size() && finger_.idle()) {
    const ScriptAction& a = actions_[next_];
    if (!actionStarted_) {
      actionStarted_ = true;
      startTime_ = world_.time().time;
      startReal_ = world_.time().unscaledTime;
      startFrame_ = world_.time().frameCount;
    }
    bool done = true;
    switch (a.kind) {
      case Kind::WaitScene:
        done = world_.activeSceneName() == a.name;
        break;
      case Kind::WaitActive:
        done = world_.Find(a.name) != nullptr;
        break;
      case Kind::WaitSeconds:
      case Kind::HoldSeconds:
        done = world_.time().time - startTime_ + 1e-9 >= a.seconds;
        break;
      case Kind::WaitFrames:
      case Kind::HoldFrames:
        done = world_.time().frameCount - startFrame_ >= a.frames;
        break;
      case Kind::TapName: {
        engine::GameObject* target = world_.Find(a.name);
        engine::Vector2 point;
        done = target && ScreenPointOf(*target, point);
        if (done) finger_.Tap(point);
        break;
      }
      case Kind::TapPoint:
        finger_.Tap(a.point);
        break;
      case Kind::Press:
        finger_.Press(a.point);
        break;
      case Kind::Move:
        finger_.MoveTo(a.point, a.frames);
        break;
      case Kind::Release:
        finger_.Release();
        break;
      case Kind::Quit:
        world_.Quit();
        break;
    }
    if (!done) {
      bool waitsForTime = a.kind == Kind::WaitSeconds || a.kind == Kind::HoldSeconds ||
                          a.kind == Kind::WaitFrames || a.kind == Kind::HoldFrames;
      if (!waitsForTime) TimedOut(a);
      return;
    }
    actionStarted_ = false;
    ++next_;
    if (a.kind == Kind::Quit) next_ = actions_.size();
  }
}

}  // namespace autoplay
