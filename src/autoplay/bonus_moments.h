// The moments of the bonus screens for the screenshots: the mystery bar
// growing and its burner revealed, the special offer and its gift, the chest
// screen before and after the first chests open.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace autoplay {

class BonusMoments {
 public:
  static const std::vector<std::string>& Names();
  static bool Knows(const std::string& name);

  void Observe(engine::World& world);  // once per frame
  bool Reached(const std::string& name) const;

 private:
  int barFrames_ = 0, revealFrames_ = 0, offerFrames_ = 0, giftFrames_ = 0, chestFrames_ = 0,
      chestOpenFrames_ = 0;
};

}  // namespace autoplay
