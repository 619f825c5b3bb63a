// A bot strategy plays one screen or process through the bot's finger. The
// bot asks each strategy in turn whether it plays what is showing now and
// hands the frame to the first that does; a strategy decides from what is on
// the screen (object positions through the camera, UI rectangles, bar fills,
// how much of a surface still looks dirty) and writes only pointer input.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace autoplay {

struct BotOptions;

// The bot's finger as a strategy sees it. Positions are screen pixels from the
// bottom left. One call to Press, MoveBy or Release per frame is what a player's
// finger can do; the bot keeps the finger up one frame between two presses.
class Hand {
 public:
  virtual ~Hand() = default;
  virtual engine::World& world() = 0;
  virtual const BotOptions& options() const = 0;
  virtual bool down() const = 0;               // the finger touches the screen
  virtual engine::Vector2 finger() const = 0;  // where it is (or was last)
  virtual int sceneFrames() const = 0;         // frames since the active scene changed
  virtual bool tapReady() const = 0;           // the gap after the last tap has passed

  virtual void Press(engine::Vector2 at) = 0;
  // Moves the held finger towards a point, at most maxStep pixels this frame.
  virtual void MoveToward(engine::Vector2 target, float maxStep) = 0;
  virtual void Release() = 0;
  // Presses the centre of the active, interactable button of that name when
  // nothing covers it (released by the bot on a later frame); false otherwise.
  virtual bool TapButton(std::string_view name) = 0;
  // A draw in [0, 1) from the profile's own random stream, never the game's.
  virtual float Draw01() = 0;
};

class Strategy {
 public:
  virtual ~Strategy() = default;
  virtual std::string_view name() const = 0;
  // Whether this strategy plays what is on the screen now.
  virtual bool Claims(Hand& hand) = 0;
  // Writes this frame's pointer through the hand.
  virtual void Play(Hand& hand) = 0;
};

// Every strategy of the game, in the order they are asked (strategies/all.cpp).
std::vector<std::unique_ptr<Strategy>> MakeStrategies();

// Helpers the strategies share.
// Centre of an object on the screen: its rectangle on a canvas, else its
// position through the given camera (the stage camera when null).
bool ScreenCentre(engine::GameObject& go, engine::Vector2& out, engine::Camera* camera = nullptr);
// A world point on the screen through the camera; false when it is behind it.
bool WorldToScreen(engine::Camera& camera, engine::Vector3 world, engine::Vector2& out);
// The process type the sequencer runs now (0 when none).
int CurrentProcessType();
// The active process object of the sequencer's current mini-game, if any.
engine::GameObject* CurrentProcessObject(engine::World& world);
// Whether a press at p lands on nothing of the UI (or on an object of that name).
bool NothingAbove(engine::Vector2 p, std::string_view allowed = {});
// Whether the screen mask covers the screen (fading in or out): nothing to press.
bool MaskShown();
// Lifts a finger that is down, or counts down `wait` frames of a pause; true
// when this frame went to that and the strategy plays nothing more in it.
bool LiftOrWait(Hand& hand, int& wait);

}  // namespace autoplay
