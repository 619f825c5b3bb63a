// The input script of --script: one action per line, run in order, driving
// the scripted finger. `#` starts a comment; times are game time.
//
//   wait scene StartScene   wait active ButtonClaim   wait 1.5s   wait 30f
//   tap ButtonClaim   tap 270 480   press 270 480   move 300 500 10f
//   hold 2s   release   quit
//
// A wait (or a tap on a name not yet there) that runs 60 s of real time fails
// the run with its line number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/world.h"

namespace autoplay {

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
    Quit
  };
  Kind kind = Kind::Quit;
  int line = 0;      // 1-based line in the file
  std::string text;  // the line as written
  std::string name;  // scene or object name
  engine::Vector2 point{0, 0};
  double seconds = 0;
  int frames = 0;
};

struct ScriptError {
  int line = 0;
  std::string message;
  std::string Describe() const;  // "line 3: ..."
};

// Reads a whole script; the first line that cannot be read is the error.
std::optional<std::vector<ScriptAction>> ParseInputScript(std::string_view text,
                                                          ScriptError& error);

// The screen point (pixels, bottom left) at the centre of an object: its UI rect,
// or a 3D object's position through the main camera. False when it has neither.
bool ScreenPointOf(const engine::GameObject& object, engine::Vector2& out);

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
  void Advance();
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
};

}  // namespace autoplay
