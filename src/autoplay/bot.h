// The autoplay bot: plays levels like a careful player, only through the
// pointer. It reads the scene to decide where to press (object names, screen
// rectangles, world positions through the main camera, the bar fills) and
// writes presses and moves into the raw input, one frame at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "autoplay/level_recorder.h"
#include "autoplay/watchdog.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace engine {
class GameObject;
class PaintCanvas;
}  // namespace engine

namespace autoplay {

class Strategy;

struct BotOptions {
  bool watchVipAdvert = false;     // on a VIP visit start through the advert (else decline)
  bool watchResultAdvert = false;  // triple the coins through the advert (else claim)
  bool spend = false;              // on the start screen, buy in the store whatever is affordable
  int levels = 1;                  // stop (done()) after this many finished levels
  // Seasoning fill at which to lift the finger; below 0: the middle of the
  // target range (a full-bar gauge is held to the end).
  float seasoningLift = -1;

  // A kind of player rather than the careful default (a simulation's
  // profiles, autoplay/bot_profile.h). At their defaults nothing is drawn and
  // the bot plays as before.
  float advertShare = -1;    // 0..1: each scene visit takes its advert offers with this chance
  int unlocksPerVisit = -1;  // with spend: store unlocks per visit (below 0: while affordable)
  float aimError = 0;        // pixels: the burner sweep's presses land up to this far off
  int hesitation = 0;        // frames of pause after each lift of the finger
  float missedMoves = 0;     // 0..1: share of the finger's moves that do not happen
  // The burner sweep rests on this share of its points, for about lingerFrames
  // frames (half to one and a half times): past the griddle's dwell limit the
  // resting flame burns the spot, which costs stars as it would a player.
  float lingering = 0;
  int lingerFrames = 0;
  // Fill: each seasoning lift lands up to this far either side of the middle
  // of the target range; past it costs the third star, short of it the player
  // presses again and lifts later.
  float seasoningSpread = 0;
  // 0..1: share of the cashier's handouts that are a piece too large, so the
  // change overshoots and a piece is taken back.
  float miscount = 0;
  uint64_t profileSeed = 0;  // the profile's own draws; never the game's random stream
};

class AutoplayBot : public engine::InputDriver {
 public:
  AutoplayBot(engine::World& world, BotOptions options);
  ~AutoplayBot() override;

  void Sample(engine::RawInput& raw) override;

  bool done() const { return static_cast<int>(reports().size()) >= options_.levels; }
  int levelsWanted() const { return options_.levels; }
  const std::vector<LevelReport>& reports() const { return recorder_.reports(); }
  // Called once per finished level.
  std::function<void(const LevelReport&)> onLevelFinished;
  // Also write down each level's economy (LevelReport's economy fields).
  void RecordEconomy(bool on) { recorder_.RecordEconomy(on); }
  // Where the bot stalled (no progress for the watchdog's limit); the run
  // should end then and say so.
  const std::optional<Stall>& stall() const { return watchdog_.stall(); }

 private:
  enum class Phase { Idle, Burner, Seasoning };
  class BotHand;

  // The first strategy that plays what is showing, or null.
  Strategy* ClaimingStrategy(engine::RawInput& raw);

  void OnStartScreen(engine::RawInput& raw);
  void OnGameScene(engine::RawInput& raw);
  void PlayBurner(engine::RawInput& raw);
  void PlaySeasoning(engine::RawInput& raw);
  // World::Find for an object looked up every frame: the one found is kept
  // while it lives, stays active and keeps its name.
  engine::GameObject* FindNamed(const std::string& name);
  // The first active button of that name in creation order. Buttons are
  // indexed by type, so a name that is not on screen costs no walk over the scene.
  engine::GameObject* FindButton(std::string_view name);
  bool TapButton(engine::RawInput& raw, const char* name);
  bool OnAdvert(engine::RawInput& raw);  // true while an advert covers the screen
  void Press(engine::RawInput& raw, engine::Vector2 at);
  void MoveBy(engine::RawInput& raw, engine::Vector2 delta, float maxStep);
  void Release(engine::RawInput& raw);
  // The profile's draws: this scene visit's advert choice, a press point off
  // by the aim error; nothing is drawn when the profile does not ask.
  void DrawAdvertChoice();
  engine::Vector2 Aimed(engine::Vector2 at);
  float Draw01();
  bool NextBurnerTarget(engine::Vector2& out);

  engine::World& world_;
  BotOptions options_;
  std::unique_ptr<BotHand> hand_;
  std::vector<std::unique_ptr<Strategy>> strategies_;
  LevelRecorder recorder_;
  Watchdog watchdog_;
  std::string lastScene_;

  // The finger.
  bool down_ = false;
  bool releasing_ = false;  // a release was written; wait a frame before the next press
  engine::Vector2 finger_{0, 0};
  int tapCooldown_ = 0;  // frames before the next tap
  int sceneFrames_ = 0;  // frames since the active scene changed
  int pressFrames_ = 0;  // frames the current press has been held

  // Burner sweep: which food, which point of its raster.
  std::vector<engine::Ref<engine::PaintCanvas>> foods_;
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> named_;  // FindNamed's
  // The active buttons as this frame shows them, looked up once per Sample:
  // the bot only writes input, so nothing it does in a frame changes them.
  std::vector<engine::GameObject*> buttons_;
  bool buttonsRead_ = false;
  size_t foodIndex_ = 0;
  int rasterIndex_ = 0;
  int pass_ = 0;         // full sweeps over all foods so far
  float liftedAt_ = -1;  // seasoning fill at the last lift of this phase
  int64_t lastFrame_ = 0;

  // The profile's own random stream and the frames of hesitation left.
  std::mt19937_64 profileRandom_;
  int hesitate_ = 0;
  bool fullSkill_ = false;  // this frame's strategy plays without the profile's slips
  int linger_ = 0;          // frames the flame still rests where it is
  float seasonLift_ = -1;   // this press's drawn seasoning lift (with a spread)
};

}  // namespace autoplay
