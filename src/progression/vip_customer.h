// VIP visits: every few levels a VIP customer comes before the regular level of
// the same number. The start screen's VIP object decides, each time it is
// shown, whether the coming level is a visit and publishes that in the static
// flags below, which the whole game reads; it also draws the strip of customers
// served until the next VIP.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"

namespace ember {

// What the start screen decides for a level.
struct VipDecision {
  bool stripShown = false;              // the interval allows VIP visits at all
  bool isLevelVipCustomer = false;      // the coming level is a visit
  bool nextIsLevelVipCustomer = false;  // the level after it will be one
  int currentNumberOfCustomers = 0;     // the coming level's place within the interval
};

class VIPCustomer : public engine::Component {
 public:
  static inline engine::Ref<VIPCustomer> instance;

  // Slot pictures of the strip: served, current, their VIP-colour forms, locked.
  engine::SpritePtr spriteUnlockCustomer, spriteCurrentCustomer, spriteUnlockCustomerOrange,
      spriteVipCustomerOrange, spriteLockCustomer;
  engine::SpritePtr cloudVip;  // speech-cloud picture of a visit

  // Cleared with the world like every static of the game.
  static bool isLevelVipCustomer;            // the coming level is a VIP visit
  static bool NextIsLevelVipCustomer;        // the level after the coming one is a visit
  static int PreviousLevel;                  // the level the start screen was last shown for
  static int _curLevel;                      // the stored level when the start screen was made
  static int Burner_TotalNumberOfVipLevels;  // visits in the VIP table; the counter wraps

  // The stored level at which the last visit was completed.
  static int LatestVipLevel();
  static void SetLatestVipLevel(int level);

  int Burner_VipCustomerInterval = 5;
  int CurrentNumberOfCustomers = 0;

  // Intervals outside 3..6 mean no visits; level 1 is never a visit; a level
  // shown again (retry) or just visited is a regular level.
  static VipDecision Decide(int level, int interval, int previousLevel, int latestVipLevel);

  void Awake() override;
  void Start() override;

 private:
  bool decided_ = false;
};

}  // namespace ember
