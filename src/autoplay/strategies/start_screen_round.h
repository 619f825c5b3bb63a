// What the bot's rounds on the start screen share (the store, the upgrade
// view): one round per visit of the screen, the finger lifted between taps, and
// a wait after each tap while the screen answers.
#pragma once

#include "autoplay/bot.h"
#include "autoplay/strategy.h"
#include "platform/engine/engine.h"

namespace autoplay {

class StartScreenRound : public Strategy {
 protected:
  // True on the start screen with --spend once it has settled, and this
  // visit's round is not over; a new visit starts a new round (Reset).
  bool RoundDue(Hand& hand) {
    if (!hand.options().spend) return false;
    engine::World& world = hand.world();
    if (world.activeSceneName() != "StartScene") return false;
    engine::GameObject* start = world.Find("StartCanvas");
    if (start != visit_.get()) {
      visit_ = start;
      done_ = false;
      wait_ = 0;
      Reset();
    }
    return !done_ && hand.sceneFrames() >= kSettleFrames;
  }
  // Lifts the finger or waits; true when this frame is used up.
  bool Busy(Hand& hand) { return LiftOrWait(hand, wait_) || !hand.tapReady(); }
  virtual void Reset() = 0;

  static constexpr int kSettleFrames = 30;  // the start screen's fades and pop-ins
  bool done_ = false;
  int wait_ = 0;

 private:
  engine::Ref<engine::GameObject> visit_;
};

}  // namespace autoplay
