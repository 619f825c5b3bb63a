// The input script of --script: one action per line, run in order, driving
// the scripted finger. `#` starts a comment; times are game time.
//
//   wait scene StartScene   wait active ButtonClaim   wait 1.5s   wait 30f
//   tap ButtonClaim   tap 270 480   press 270 480   move 300 500 10f
//   hold 2s   release   release 300 500   quit
//
// A recording (--record) adds what else the game was given, each applied at
// once in the frame the script has reached, before the finger's action:
//
//   key Escape   key down F1   key up F1   focus lost   focus gained
//   paused   resumed   size 768 1024   adverts manual   adverts auto
//   advert completed   advert closed   advert failed   finger 1 at 100 200
//   finger 1 up   type 1.5%20kg (typed text; %20 a space, %23 '#', %25 '%')
//
// and a header naming what a replay must start from (read by the app, which
// says in one line when this run differs, and plays on):
//
//   game 0.1.0   seed 42   tuning defaults   store fresh
//
// Coordinates are game screen pixels from the bottom left. Every number is
// bounded (see the limits below; NaN and infinities are refused) and a line
// beyond the bounds is an error with its line number. A wait for a scene, an
// object or a name to tap that runs 60 s of unscaled time fails the run, and so
// does a wait in game seconds while game time stands still for 60 s (an advert
// left open); frame waits always end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/world.h"
#include "platform/services/house_ads.h"

namespace autoplay {

inline constexpr int kMaxScriptFrames = 1'000'000;      // about 3 hours at 99 frames a second
inline constexpr double kMaxScriptSeconds = 10'000;     // game seconds
inline constexpr double kMaxScriptCoordinate = 16'384;  // the largest window side, either way

struct ScriptAction {
  enum class Kind {
    WaitScene,
    WaitActive,
    WaitSeconds,
    WaitFrames,
    TapName,
    TapPoint,
    Press,
    Move,
    HoldSeconds,
    HoldFrames,
    Release,
    Quit,
    Header,       // game, seed, tuning or store: `name` is the field, `value` its text
    Key,          // `key`, `keyEdge`
    Focus,        // `flag`: focus gained
    Pause,        // `flag`: paused
    Size,         // `point`: the game screen's width and height
    Advert,       // how the advert on screen ended in this frame: `outcome`
    AdvertsMode,  // `flag`: adverts close themselves at the end of their countdown
    Finger,       // a touch-screen finger `frames` (its id) at `point`, or lifted (`flag`)
    Type,         // text typed in this frame: `value`
  };
  enum class KeyEdge { Press, Down, Up };  // a press is down now and up the next frame
  Kind kind = Kind::Quit;
  int line = 0;      // 1-based line in the file
  std::string text;  // the line as written
  std::string name;  // scene or object name
  engine::Vector2 point{0, 0};
  bool hasPoint = false;  // release at a point
  double seconds = 0;
  int frames = 0;
  std::string value;
  engine::KeyCode key = engine::KeyCode::None;
  KeyEdge keyEdge = KeyEdge::Press;
  bool flag = false;
  services::AdOutcome outcome = services::AdOutcome::Complete;
};

// The header of a recording: empty fields where the script has none.
struct ScriptHeader {
  std::string game, seed, tuning, store;
};
ScriptHeader ReadScriptHeader(const std::vector<ScriptAction>& actions);
// Typed text as one word of a script: %XX for '%', '#', spaces and control
// characters; ReadTypedText undoes it (false for a bad escape).
std::string TypedTextWord(std::string_view text);
bool ReadTypedText(std::string_view word, std::string& text);

// The script's word for an advert's end: "completed", "closed", "failed".
std::string_view AdvertWord(services::AdOutcome outcome);

struct ScriptError {
  int line = 0;
  std::string message;
  std::string Describe() const;  // "line 3: ..."
};

// Reads a whole script; the first line that cannot be read is the error.
std::optional<std::vector<ScriptAction>> ParseInputScript(std::string_view text,
                                                          ScriptError& error);

// The largest script read: recordings are scripts too, about 50 kB a level
// the bot plays, so this holds a recording of some thousand levels.
inline constexpr size_t kMaxScriptBytes = 64 << 20;

// Reads the script file (at most kMaxScriptBytes); `error` is one line for
// stderr when it cannot be read, is too large, or has a line that cannot be
// read ("FILE: line 3: ...: the line").
std::optional<std::vector<ScriptAction>> LoadInputScript(const std::filesystem::path& file,
                                                         std::string& error);

// The screen point (pixels, bottom left) at the centre of an object: its UI rect,
// or a 3D object's position through the main camera. False when it has neither.
bool ScreenPointOf(const engine::GameObject& object, engine::Vector2& out);

// What a script can tap by name in the scene as it is: every active widget a
// player presses (buttons, toggles, fields), with its screen point and whether
// it takes presses now. Sorted by name.
struct TappableName {
  std::string name;
  engine::Vector2 point{0, 0};
  bool interactable = true;
};
std::vector<TappableName> TappableNames(engine::World& world);

// Plays a parsed script into a world: set it as the world's input driver.
class InputScriptRunner : public engine::InputDriver {
 public:
  InputScriptRunner(engine::World& world, std::vector<ScriptAction> actions);
  void Sample(engine::RawInput& raw) override;

  bool finished() const { return next_ >= actions_.size(); }
  bool failed() const { return error_.has_value(); }
  const std::optional<ScriptError>& error() const { return error_; }
  static constexpr double kWaitLimitSeconds = 60;

 private:
  void Advance(engine::RawInput& raw);
  // Applies a line that takes no frame of the finger's; false for the others.
  bool ApplyInstant(const ScriptAction& action, engine::RawInput& raw);
  // Compares the adverts that ended in the frames gone by with the recording's.
  void CheckAdverts();
  bool TimedOut(const ScriptAction& action);
  void Fail(const ScriptAction& action, std::string message);

  engine::World& world_;
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  bool actionStarted_ = false;
  double startTime_ = 0;  // game time the action began
  double startReal_ = 0;  // real time, for the wait limit
  int64_t startFrame_ = 0;
  engine::ScriptedInput finger_;
  std::optional<ScriptError> error_;
  struct AdvertEnd {
    int64_t frame;
    services::AdOutcome outcome;
  };
  std::vector<AdvertEnd> expectedAdverts_, seenAdverts_;
  bool saidAdvertsDiffer_ = false;
};

}  // namespace autoplay
