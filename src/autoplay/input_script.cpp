#include "autoplay/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/engine/read_file.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/services/desktop_remote_config.h"

namespace autoplay {
namespace {

using Kind = ScriptAction::Kind;

bool ReadNumber(std::string_view s, double& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// "1.5s" or "30f", within the bounds; false with `why` saying what is wrong.
bool ReadDuration(std::string_view s, double& seconds, int& frames, bool& inFrames,
                  std::string& why) {
  char unit = s.empty() ? '\0' : s.back();
  if (s.size() < 2 || (unit != 's' && unit != 'f')) {
    why = engine::Str("a duration is seconds (\"1.5s\") or frames (\"30f\"), not \"", s, "\"");
    return false;
  }
  double value = 0;
  bool number = ReadNumber(s.substr(0, s.size() - 1), value);
  if (unit == 's') {
    if (!number || value < 0 || value > kMaxScriptSeconds) {
      why = engine::Str("seconds must be a number from 0 to ", kMaxScriptSeconds, ", not \"", s,
                        "\"");
      return false;
    }
    seconds = value;
    inFrames = false;
    return true;
  }
  if (!number || value < 0 || value > kMaxScriptFrames || value != std::floor(value)) {
    why = engine::Str("frames must be a whole number from 0 to ", kMaxScriptFrames, ", not \"", s,
                      "\"");
    return false;
  }
  frames = static_cast<int>(value);
  inFrames = true;
  return true;
}

bool ReadPoint(const std::vector<std::string>& w, size_t at, engine::Vector2& out,
               std::string& why) {
  double x = 0, y = 0;
  if (!ReadNumber(w[at], x) || !ReadNumber(w[at + 1], y) || std::fabs(x) > kMaxScriptCoordinate ||
      std::fabs(y) > kMaxScriptCoordinate) {
    why = engine::Str("a point is two numbers from ", -kMaxScriptCoordinate, " to ",
                      kMaxScriptCoordinate, " (pixels from the bottom left), not \"", w[at], " ",
                      w[at + 1], "\"");
    return false;
  }
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

std::optional<ScriptAction> ParseLine(const std::vector<std::string>& w, std::string& why) {
  ScriptAction a;
  const std::string& verb = w[0];
  double seconds = 0;
  int frames = 0;
  bool inFrames = false;
  bool ok = true;
  if (verb == "wait" && w.size() == 3 && (w[1] == "scene" || w[1] == "active")) {
    a.kind = w[1] == "scene" ? Kind::WaitScene : Kind::WaitActive;
    a.name = w[2];
  } else if ((verb == "wait" || verb == "hold") && w.size() == 2) {
    ok = ReadDuration(w[1], seconds, frames, inFrames, why);
    if (verb == "wait")
      a.kind = inFrames ? Kind::WaitFrames : Kind::WaitSeconds;
    else
      a.kind = inFrames ? Kind::HoldFrames : Kind::HoldSeconds;
    a.seconds = seconds;
    a.frames = frames;
  } else if ((verb == "tap" || verb == "press") && w.size() == 3) {
    a.kind = verb == "tap" ? Kind::TapPoint : Kind::Press;
    ok = ReadPoint(w, 1, a.point, why);
  } else if (verb == "tap" && w.size() == 2) {
    a.kind = Kind::TapName;
    a.name = w[1];
  } else if (verb == "move" && w.size() == 4) {
    a.kind = Kind::Move;
    ok = ReadPoint(w, 1, a.point, why) && ReadDuration(w[3], seconds, frames, inFrames, why);
    if (ok && (!inFrames || frames < 1)) {
      why = engine::Str("a move takes 1 to ", kMaxScriptFrames, " frames (\"10f\"), not \"", w[3],
                        "\"");
      ok = false;
    }
    a.frames = frames;
  } else if (verb == "release" && w.size() == 1) {
    a.kind = Kind::Release;
  } else if (verb == "quit" && w.size() == 1) {
    a.kind = Kind::Quit;
  } else {
    why = "cannot read \"" + verb + "\" with these arguments";
    ok = false;
  }
  if (!ok) return std::nullopt;
  return a;
}

}  // namespace

std::optional<std::vector<ScriptAction>> LoadInputScript(const std::filesystem::path& file,
                                                         std::string& error) {
  std::string text;
  switch (engine::ReadFileAtMost(file, services::kMaxDocumentBytes, text)) {
    case engine::ReadFileResult::Ok:
      break;
    case engine::ReadFileResult::Unreadable:
      error = "cannot read script " + file.string();
      return {};
    case engine::ReadFileResult::TooLarge:
      error = engine::Str("script ", file.string(), " is over ",
                          engine::SizeText(services::kMaxDocumentBytes));
      return {};
  }
  ScriptError scriptError;
  auto actions = ParseInputScript(text, scriptError);
  if (!actions) error = file.string() + ": " + scriptError.Describe();
  return actions;
}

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
      // The line as written, cut short when it runs on (a binary file, say).
      error = {number, why + ": " + (raw.size() > 120 ? raw.substr(0, 117) + "..." : raw)};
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

std::vector<TappableName> TappableNames(engine::World& world) {
  std::vector<TappableName> names;
  for (engine::ui::Selectable* widget : world.FindObjectsOfType<engine::ui::Selectable>()) {
    engine::GameObject* object = widget->gameObject();
    engine::Vector2 point;
    if (!object || !object->activeInHierarchy() || !ScreenPointOf(*object, point)) continue;
    names.push_back({object->name(), point, widget->IsInteractable()});
  }
  std::sort(names.begin(), names.end(),
            [](const TappableName& a, const TappableName& b) { return a.name < b.name; });
  return names;
}

InputScriptRunner::InputScriptRunner(engine::World& world, std::vector<ScriptAction> actions)
    : world_(world), actions_(std::move(actions)) {}

void InputScriptRunner::Sample(engine::RawInput& raw) {
  Advance();
  finger_.Sample(raw);
}

bool InputScriptRunner::TimedOut(const ScriptAction& action) {
  double waited = world_.time().unscaledTime - startReal_;
  bool gameTime = action.kind == Kind::WaitSeconds || action.kind == Kind::HoldSeconds;
  if (gameTime) {
    // Game time stands still behind an advert; a wait for it that does not move
    // on for a whole limit is stuck there.
    if (waited < action.seconds + kWaitLimitSeconds) return false;
    Fail(action, engine::Str("game time stood still for ", kWaitLimitSeconds,
                             " s (an advert left open, or the game paused): ", action.text));
    return true;
  }
  if (waited < kWaitLimitSeconds) return false;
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
      // Frame waits always end (their length is bounded when read); every other
      // wait has its guard.
      bool countsFrames = a.kind == Kind::WaitFrames || a.kind == Kind::HoldFrames;
      if (!countsFrames) TimedOut(a);
      return;
    }
    actionStarted_ = false;
    ++next_;
    if (a.kind == Kind::Quit) next_ = actions_.size();
  }
}

}  // namespace autoplay
