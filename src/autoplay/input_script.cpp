/*
 * Turns the text of an input script into a list of actions and plays that list into a running
 * world, frame by frame. LoadInputScript reads the file and ParseInputScript splits it into lines
 * and words, which ParseLine turns into one ScriptAction each; the first bad line ends the reading
 * with its number. The runner owns the list and keeps its place in it between frames. Each Sample
 * compares past adverts, then runs actions until one has to wait or the finger is busy, then
 * samples the finger. Lines that take no time go through ApplyInstant, while waits and gestures
 * share one set of start times.
 */
#include "autoplay/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/engine/read_file.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/services/service_hub.h"

namespace autoplay {
namespace {

using Kind = ScriptAction::Kind;

// Null when the world has no service hub, or when the installed adverts are of another kind or
// absent (dynamic_cast of a null pointer gives null), so callers test the result.
services::HouseAds* HouseAdsOf(engine::World& world) {
  auto* hub = world.FindSystem<services::ServiceHub>();
  return hub ? dynamic_cast<services::HouseAds*>(hub->installedAds()) : nullptr;
}

// The whole word must be the number: "1.5x" stops at the x and is refused. from_chars reads "inf"
// and "nan" as valid doubles, hence the isfinite test; the range checks of the callers rely on it,
// since comparisons with NaN are false. `out` may have been written even when the result is false.
bool ReadNumber(std::string_view s, double& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// "1.5s" or "30f", within the bounds; false with `why` saying what is wrong.
bool ReadDuration(std::string_view s, double& seconds, int& frames, bool& inFrames,
                  std::string& why) {
  // The last character is the unit and the rest the number: "1.5s" gives 1.5 and 's'. A lone "s"
  // or "f" fails the size test, so the substr below has at least one character.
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
  // Fractions are refused, so "1.5f" is an error while "30f" and "0f" pass. The bounds come before
  // the cast below because converting a double outside int's range is undefined.
  if (!number || value < 0 || value > kMaxScriptFrames || value != std::floor(value)) {
    why = engine::Str("frames must be a whole number from 0 to ", kMaxScriptFrames, ", not \"", s,
                      "\"");
    return false;
  }
  frames = static_cast<int>(value);
  inFrames = true;
  return true;
}

// Reads w[at] and w[at + 1] without a size check, so the caller must have counted the words first,
// as ParseLine does in its branch conditions. Negative coordinates are accepted down to the limit.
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

// Needs at least one word; ParseInputScript skips blank lines before calling. Each form is chosen
// by verb and word count together, so a known verb with the wrong count falls to the last branch.
// A failing branch sets `why` and clears `ok`, and the half-filled action is then dropped.
std::optional<ScriptAction> ParseLine(const std::vector<std::string>& w, std::string& why) {
  ScriptAction a;
  const std::string& verb = w[0];
  double seconds = 0;
  int frames = 0;
  bool inFrames = false;
  bool ok = true;
  // The three-word form leaves two words to the duration branch: "wait scene" alone is read as a
  // duration and refused as one. A scene or object name with a space in it makes four words and
  // cannot be written.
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
    // The word count alone tells a name from a point, so "tap 270" looks for an object named 270.
    a.kind = Kind::TapName;
    a.name = w[1];
  } else if (verb == "move" && w.size() == 4) {
    a.kind = Kind::Move;
    // The && keeps the first failure's message: a bad point is reported without the duration being
    // read over it.
    ok = ReadPoint(w, 1, a.point, why) && ReadDuration(w[3], seconds, frames, inFrames, why);
    // ReadDuration accepts both "2s" and "0f", but a move needs a whole number of frames, at least
    // one, to spread its path over.
    if (ok && (!inFrames || frames < 1)) {
      why = engine::Str("a move takes 1 to ", kMaxScriptFrames, " frames (\"10f\"), not \"", w[3],
                        "\"");
      ok = false;
    }
    a.frames = frames;
  } else if (verb == "release" && (w.size() == 1 || w.size() == 3)) {
    a.kind = Kind::Release;
    a.hasPoint = w.size() == 3;
    if (a.hasPoint) ok = ReadPoint(w, 1, a.point, why);
  } else if ((verb == "game" || verb == "seed" || verb == "tuning" || verb == "store") &&
             w.size() == 2) {
    a.kind = Kind::Header;
    a.name = verb;
    a.value = w[1];
    uint64_t seed = 0;
    // The parse runs for all four header words but counts for the seed alone, and just as a check:
    // the value stays text. Parsing into an unsigned 64-bit number refuses a minus sign and
    // reports anything above the maximum as out of range.
    auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), seed);
    if (verb == "seed" && (ec != std::errc() || end != w[1].data() + w[1].size())) {
      why = "a seed is a whole number from 0 to 18446744073709551615, not \"" + w[1] + "\"";
      ok = false;
    }
  } else if (verb == "key" &&
             (w.size() == 2 || (w.size() == 3 && (w[1] == "down" || w[1] == "up")))) {
    a.kind = Kind::Key;
    a.keyEdge = w.size() == 2    ? ScriptAction::KeyEdge::Press
                : w[1] == "down" ? ScriptAction::KeyEdge::Down
                                 : ScriptAction::KeyEdge::Up;
    a.key = engine::KeyFromName(w.back());
    if (a.key == engine::KeyCode::None) {
      why = "no key \"" + w.back() + "\" (keys: Escape, Return, Space, F1, A, Alpha0 ...)";
      ok = false;
    }
  } else if (verb == "focus" && w.size() == 2 && (w[1] == "lost" || w[1] == "gained")) {
    a.kind = Kind::Focus;
    a.flag = w[1] == "gained";
  } else if ((verb == "paused" || verb == "resumed") && w.size() == 1) {
    a.kind = Kind::Pause;
    a.flag = verb == "paused";
  } else if (verb == "size" && w.size() == 3) {
    a.kind = Kind::Size;
    double width = 0, height = 0;
    // Whole numbers are demanded here because ApplyInstant casts the two floats of `point` back to
    // int for the screen size.
    ok = ReadNumber(w[1], width) && ReadNumber(w[2], height) && width >= 1 && height >= 1 &&
         width <= kMaxScriptCoordinate && height <= kMaxScriptCoordinate &&
         width == std::floor(width) && height == std::floor(height);
    if (!ok)
      why = engine::Str("a size is two whole numbers from 1 to ", kMaxScriptCoordinate,
                        " (game screen pixels), not \"", w[1], " ", w[2], "\"");
    a.point = {static_cast<float>(width), static_cast<float>(height)};
  } else if (verb == "advert" && w.size() == 2 &&
             (w[1] == "completed" || w[1] == "closed" || w[1] == "failed")) {
    a.kind = Kind::Advert;
    a.outcome = w[1] == "completed" ? services::AdOutcome::Complete
                : w[1] == "closed"  ? services::AdOutcome::CloseEarly
                                    : services::AdOutcome::FailDisplay;
  } else if (verb == "finger" &&
             ((w.size() == 5 && w[2] == "at") || (w.size() == 3 && w[2] == "up"))) {
    a.kind = Kind::Finger;
    double id = 0;
    ok = ReadNumber(w[1], id) && id >= 1 && id <= 100 && id == std::floor(id);
    if (!ok) why = "a finger is a whole number from 1 to 100, not \"" + w[1] + "\"";
    a.frames = static_cast<int>(id);
    a.flag = w[2] == "up";
    // In "finger 1 at 100 200" the coordinates are words 3 and 4; the "up" form has three words,
    // so the point must not be read for it.
    if (ok && !a.flag) ok = ReadPoint(w, 3, a.point, why);
  } else if (verb == "type" && w.size() == 2) {
    a.kind = Kind::Type;
    // The escapes are undone at reading time, so `value` holds the text itself and a bad escape is
    // reported with its line before the run starts.
    ok = ReadTypedText(w[1], a.value);
    if (!ok) why = "typed text escapes a character as %XX in hexadecimal, not \"" + w[1] + "\"";
  } else if (verb == "adverts" && w.size() == 2 && (w[1] == "auto" || w[1] == "manual")) {
    a.kind = Kind::AdvertsMode;
    a.flag = w[1] == "auto";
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

// The empty braces returned on failure are an empty optional, not an empty list. A readable file
// with no actions in it succeeds with an empty list, and `error` is left as it was on success.
std::optional<std::vector<ScriptAction>> LoadInputScript(const std::filesystem::path& file,
                                                         std::string& error) {
  std::string text;
  switch (engine::ReadFileAtMost(file, kMaxScriptBytes, text)) {
    case engine::ReadFileResult::Ok:
      break;
    case engine::ReadFileResult::Unreadable:
      error = "cannot read script " + file.string();
      return {};
    case engine::ReadFileResult::TooLarge:
      error = engine::Str("script ", file.string(), " is over ", engine::SizeText(kMaxScriptBytes));
      return {};
  }
  ScriptError scriptError;
  auto actions = ParseInputScript(text, scriptError);
  if (!actions) error = file.string() + ": " + scriptError.Describe();
  return actions;
}

ScriptHeader ReadScriptHeader(const std::vector<ScriptAction>& actions) {
  ScriptHeader header;
  for (const ScriptAction& a : actions) {
    // A field named twice keeps its last value. The last case of the choice below stands for
    // "store", since ParseLine lets just four names through; a fifth header word would need its
    // own case here.
    if (a.kind != Kind::Header) continue;
    std::string& field = a.name == "game"     ? header.game
                         : a.name == "seed"   ? header.seed
                         : a.name == "tuning" ? header.tuning
                                              : header.store;
    field = a.value;
  }
  return header;
}

// Works byte by byte, so each byte of a multi-byte UTF-8 character gets its own escape. Spaces and
// '#' must be escaped because ParseInputScript splits on the one and cuts at the other, and '%'
// because it opens an escape. The bytes are taken as unsigned so that those above 0x7f print as
// two digits, which with the '%' and the closing zero fill the four-character buffer.
std::string TypedTextWord(std::string_view text) {
  std::string word;
  for (unsigned char c : text) {
    if (c > ' ' && c != '%' && c != '#' && c < 0x7f) {
      word += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      word += escaped;
    }
  }
  return word;
}

bool ReadTypedText(std::string_view word, std::string& text) {
  text.clear();
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      text += word[i];
      continue;
    }
    unsigned value = 0;
    // The range is capped at the word's end, so a cut-off "%2" stops early and fails the end test
    // below. "%20" gives 32, a space; the loop then skips two digits here and one character in its
    // own step. After a failure `text` holds what was decoded so far.
    auto [end, ec] =
        std::from_chars(word.data() + i + 1, word.data() + std::min(word.size(), i + 3), value, 16);
    if (ec != std::errc() || end != word.data() + i + 3) return false;
    text += static_cast<char>(value);
    i += 2;
  }
  return true;
}

// The reverse of the words ParseLine accepts after "advert"; the two must change together, or
// recordings stop being readable. CheckAdverts also compares outcomes by these words.
std::string_view AdvertWord(services::AdOutcome outcome) {
  switch (outcome) {
    case services::AdOutcome::Complete:
      return "completed";
    case services::AdOutcome::CloseEarly:
      return "closed";
    case services::AdOutcome::FailDisplay:
      return "failed";
  }
  return "completed";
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
    // Blank and comment lines are counted too, so the number matches the line in an editor.
    ++number;
    // Without a '#' find gives npos and substr keeps the whole line. The cut ignores word
    // boundaries, so a '#' inside a word ends the line there as well.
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
    // ParseLine sees just the words; the line number and the raw text are added here because the
    // runner's failure messages quote them.
    action->line = number;
    action->text = raw;
    actions.push_back(std::move(*action));
  }
  return actions;
}

// The cast is there because the layout call takes a non-const pointer. `out` stays untouched when
// there is no point.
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
    // A widget that takes no presses is still listed, with its flag false. Widgets that share a
    // name each get an entry, and the sort promises no order among them.
    names.push_back({object->name(), point, widget->IsInteractable()});
  }
  std::sort(names.begin(), names.end(),
            [](const TappableName& a, const TappableName& b) { return a.name < b.name; });
  return names;
}

InputScriptRunner::InputScriptRunner(engine::World& world, std::vector<ScriptAction> actions)
    : world_(world), actions_(std::move(actions)) {
  // Looks in `actions_`, since the parameter has been moved from by now. Without advert lines the
  // script has nothing to compare with, so no listener is added and CheckAdverts stays silent. The
  // listener holds `this`: the runner must stay alive and in place for as long as the adverts may
  // call it.
  bool recorded = std::any_of(actions_.begin(), actions_.end(),
                              [](const ScriptAction& a) { return a.kind == Kind::Advert; });
  if (services::HouseAds* ads = HouseAdsOf(world_); ads && recorded)
    ads->AddEndListener([this](services::AdOutcome outcome) {
      seenAdverts_.push_back({world_.time().frameCount, outcome});
    });
}

// The order matters. Adverts are compared before Advance adds those expected in the coming frame,
// and the finger is sampled last so that a gesture begun in Advance can reach this same frame's
// input.
void InputScriptRunner::Sample(engine::RawInput& raw) {
  CheckAdverts();
  Advance(raw);
  finger_.Sample(raw);
}

bool InputScriptRunner::ApplyInstant(const ScriptAction& a, engine::RawInput& raw) {
  switch (a.kind) {
    case Kind::Header:
      break;
    case Kind::Key:
      // A press passes both tests and queues down, then up; Down passes just the first and Up just
      // the second. Swapping the two lines would queue the release before the press.
      if (a.keyEdge != ScriptAction::KeyEdge::Up) raw.QueueKey(a.key, true);
      if (a.keyEdge != ScriptAction::KeyEdge::Down) raw.QueueKey(a.key, false);
      break;
    case Kind::Focus:
      world_.SendApplicationFocus(a.flag);
      break;
    case Kind::Pause:
      world_.SendApplicationPause(a.flag);
      break;
    case Kind::Size:
      world_.screen().width = static_cast<int>(a.point.x);
      world_.screen().height = static_cast<int>(a.point.y);
      break;
    // The frame being sampled is not counted yet: with 41 frames over, the advert belongs to frame
    // 42. The entry must carry the number the listener reads when the advert ends, or equal
    // outcomes would be reported as different.
    case Kind::Advert:
      // The advert ends later in this frame; the next frame compares.
      expectedAdverts_.push_back({world_.time().frameCount + 1, a.outcome});
      break;
    case Kind::Finger: {
      // A finger stays in the list until its "up" line, so a later "at" line moves the entry with
      // that id instead of adding a second. Lifting a finger that is not there does nothing.
      auto touch = std::find_if(raw.touches.begin(), raw.touches.end(),
                                [&](const engine::RawTouch& t) { return t.fingerId == a.frames; });
      if (a.flag) {
        if (touch != raw.touches.end()) raw.touches.erase(touch);
      } else if (touch != raw.touches.end()) {
        touch->position = a.point;
      } else {
        raw.touches.push_back({a.frames, a.point});
      }
      break;
    }
    case Kind::Type:
      // Appended, so several "type" lines reached in one frame join in script order.
      raw.typedText += a.value;
      break;
    case Kind::AdvertsMode:
      if (services::HouseAds* ads = HouseAdsOf(world_)) ads->settings().autoClose = a.flag;
      break;
    default:
      return false;
  }
  return true;
}

void InputScriptRunner::CheckAdverts() {
  const int64_t now = world_.time().frameCount;  // frames up to this one are over
  auto describe = [](const std::vector<AdvertEnd>& ends, int64_t frame) {
    for (const AdvertEnd& e : ends)
      if (e.frame == frame) return std::string(AdvertWord(e.outcome));
    return std::string("did not end");
  };
  // Frames come from both lists because an advert may have ended on one side alone. If the
  // recording has an end at frame 50 and here it comes at 52, the check after frame 50 finds
  // "completed" against "did not end" and warns. A frame present in both lists is compared twice
  // with the same result.
  std::vector<int64_t> frames;
  for (const AdvertEnd& e : expectedAdverts_) frames.push_back(e.frame);
  for (const AdvertEnd& e : seenAdverts_) frames.push_back(e.frame);
  for (int64_t frame : frames) {
    if (frame > now || saidAdvertsDiffer_) continue;
    std::string recorded = describe(expectedAdverts_, frame);
    std::string here = describe(seenAdverts_, frame);
    if (recorded == here) continue;
    // Said once: from here on the replay is not the recorded game.
    saidAdvertsDiffer_ = true;
    engine::Debug::LogWarning(engine::Str("replay: the advert of frame ", frame, " ",
                                          recorded == "did not end" ? "did not end" : "ended ",
                                          recorded == "did not end" ? "" : recorded,
                                          " in the recording, and here it ",
                                          here == "did not end" ? "did not end" : here));
  }
  // Entries of finished frames go whether or not they matched, while those of the coming frame
  // stay for the next check.
  auto over = [now](const AdvertEnd& e) { return e.frame <= now; };
  expectedAdverts_.erase(std::remove_if(expectedAdverts_.begin(), expectedAdverts_.end(), over),
                         expectedAdverts_.end());
  seenAdverts_.erase(std::remove_if(seenAdverts_.begin(), seenAdverts_.end(), over),
                     seenAdverts_.end());
}

// Called for a wait that is not done yet; measures unscaled time from the action's start. A wait
// of 5 game seconds therefore fails once 65 unscaled seconds have gone by, while the other guarded
// waits fail at 60.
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
  // Moving past the end stops Advance and makes finished() true as well, so only failed() tells a
  // broken run from a completed one.
  next_ = actions_.size();
  world_.Quit();
}

void InputScriptRunner::Advance(engine::RawInput& raw) {
  // A quit ends the run with the frame that finishes the actions before it.
  while (next_ < actions_.size() &&
         (finger_.idle() || (actions_[next_].kind == Kind::Quit && finger_.endsThisFrame()))) {
    const ScriptAction& a = actions_[next_];
    if (ApplyInstant(a, raw)) {
      ++next_;
      continue;
    }
    // A wait is seen again every frame until it is done, so its start is taken once. The finger
    // must be idle to get here, so a wait after a gesture counts from the gesture's end.
    if (!actionStarted_) {
      actionStarted_ = true;
      startTime_ = world_.time().time;
      startReal_ = world_.time().unscaledTime;
      startFrame_ = world_.time().frameCount;
    }
    // Gestures count as done as soon as the finger has them; the loop condition then holds back
    // the next action until the finger is idle. Only the waits and a tap by name can clear this.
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
        // The small margin absorbs rounding in the summed frame times: 1.4999999999 s passed is
        // enough for "wait 1.5s" and does not cost another frame.
        done = world_.time().time - startTime_ + 1e-9 >= a.seconds;
        break;
      case Kind::WaitFrames:
      case Kind::HoldFrames:
        // Started at frame count 100, "wait 30f" is done at 130; "0f" is done at once and the next
        // action runs in the same frame.
        done = world_.time().frameCount - startFrame_ >= a.frames;
        break;
      case Kind::TapName: {
        engine::GameObject* target = world_.Find(a.name);
        engine::Vector2 point;
        // A target that does not exist yet or has no screen point is looked for again next frame,
        // so a script can tap a button before it appears, up to the wait limit.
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
        if (a.hasPoint)
          finger_.ReleaseAt(a.point);
        else
          finger_.Release();
        break;
      case Kind::Quit:
        world_.Quit();
        break;
      default:
        break;  // applied above
    }
    if (!done) {
      // Frame waits always end (their length is bounded when read); every other
      // wait has its guard.
      bool countsFrames = a.kind == Kind::WaitFrames || a.kind == Kind::HoldFrames;
      // The result is not needed: a timeout has already moved `next_` to the end and asked the
      // world to quit, and this frame's work stops either way.
      if (!countsFrames) TimedOut(a);
      return;
    }
    // Cleared so that the next action takes its own start times instead of inheriting these.
    actionStarted_ = false;
    ++next_;
    // Lines after a quit are dropped, so finished() holds at once.
    if (a.kind == Kind::Quit) next_ = actions_.size();
  }
}

}  // namespace autoplay
