// The autoplay bot: plays levels like a careful player, only through the
// pointer. It reads the scene to decide where to press (object names, screen
// rectangles, world positions through the main camera, the bar fills) and
// writes presses and moves into the raw input, one frame at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace engine {
class GameObject;
class PaintCanvas;
}  // namespace engine

namespace autoplay {

// One finished level, as the headless runs print it.
struct LevelReport {
  int level = 0;
  bool vip = false;
  int stars = 0;
  float burnt_rate = 0;
  int coins_before = 0;
  int coins_after = 0;
  std::vector<int> processes;  // ProcessType numbers in the order played
  int64_t frames = 0;          // frames from the start tap to the next start screen
  double game_seconds = 0;
};

// {"level": 5, "vip": true, "stars": 3, ...} on one line, without a newline.
std::string ToJsonLine(const LevelReport& report);

struct BotOptions {
  bool watchVipAdvert = false;     // on a VIP visit start through the advert (else decline)
  bool watchResultAdvert = false;  // triple the coins through the advert (else claim)
  int levels = 1;                  // stop (done()) after this many finished levels
  // Seasoning fill at which to lift the finger; below 0: the middle of the
  // target range (a full-bar gauge is held to the end).
  float seasoningLift = -1;
};

class AutoplayBot : public engine::InputDriver {
 public:
  AutoplayBot(engine::World& world, BotOptions options);

  void Sample(engine::RawInput& raw) override;

  bool done() const { return static_cast<int>(reports_.size()) >= options_.levels; }
  const std::vector<LevelReport>& reports() const { return reports_; }
  // Called once per finished level.
  std::function<void(const LevelReport&)> onLevelFinished;

 private:
  enum class Phase { Idle, Burner, Seasoning };

  void Observe();
  void OnStartScreen(engine::RawInput& raw);
  void OnGameScene(engine::RawInput& raw);
  void PlayBurner(engine::RawInput& raw);
  void PlaySeasoning(engine::RawInput& raw);
  bool TapButton(engine::RawInput& raw, const char* name);
  void Press(engine::RawInput& raw, engine::Vector2 at);
  void MoveBy(engine::RawInput& raw, engine::Vector2 delta, float maxStep);
  void Release(engine::RawInput& raw);
  void FinishLevel();
  bool NextBurnerTarget(engine::Vector2& out);

  engine::World& world_;
  BotOptions options_;
  std::vector<LevelReport> reports_;
  LevelReport current_;
  bool levelRunning_ = false;
  int64_t levelStartFrame_ = 0;
  double levelStartTime_ = 0;
  std::string lastScene_;
  uint64_t lastProcessKey_ = 0;  // object and type of the process seen last

  // The finger.
  bool down_ = false;
  bool releasing_ = false;  // a release was written; wait a frame before the next press
  engine::Vector2 finger_{0, 0};
  int tapCooldown_ = 0;  // frames before the next tap
  int sceneFrames_ = 0;  // frames since the active scene changed
  int pressFrames_ = 0;  // frames the current press has been held

  // Burner sweep: which food, which point of its raster.
  std::vector<engine::Ref<engine::PaintCanvas>> foods_;
  size_t foodIndex_ = 0;
  int rasterIndex_ = 0;
  int pass_ = 0;         // full sweeps over all foods so far
  float liftedAt_ = -1;  // seasoning fill at the last lift of this phase
  int64_t lastFrame_ = 0;
};

}  // namespace autoplay
