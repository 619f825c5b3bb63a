// A hand that shows a newcomer the gesture of a process: over the play area
// it presses, moves and lifts the way the player should, with a caption,
// until the player has done that gesture once. The progress store remembers
// each gesture ("Tutorial/<lesson>"), so later levels show nothing. It is
// presentation only: nothing here takes the pointer or changes the play.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/engine.h"

namespace ember {

class TutorialHand : public engine::Component {
 public:
  enum class Gesture {
    Drag,         // press, slide sideways, lift: the thing under the finger follows it
    HoldAndLift,  // press and hold while the bar fills, then lift
  };

  std::string lesson;  // the gesture's name in the store
  Gesture gesture = Gesture::Drag;
  std::function<bool()> showing;  // its process is on screen and waiting for it
  std::function<bool()> done;     // the player has just done it; null: a drag of `dragPixels`
  engine::Ref<engine::GameObject> hand;      // the moving picture (child of this object)
  engine::Ref<engine::GameObject> replaces;  // a simpler hint hidden while this one shows
  engine::Vector2 travel{260, 0};            // the hand's slide, canvas units
  float period = 2.2f;                       // seconds of one demonstration
  float dragPixels = 40;                     // screen pixels of a drag that counts

  static bool Learnt(const std::string& lesson);  // the store says it was done
  static void MarkLearnt(const std::string& lesson);

  void Start() override;
  void Update() override;

 private:
  void Show(bool shown);
  void Animate(float phase);  // 0..1 through one demonstration
  bool DraggedFar();          // a press that moved `dragPixels` before lifting

  bool shown_ = false;
  float clock_ = 0;
  engine::Vector2 rest_{0, 0};    // the hand's place before it moves
  engine::Vector2 downAt_{0, 0};  // where the player's finger went down
  bool fingerDown_ = false;
};

}  // namespace ember
