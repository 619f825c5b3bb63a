// The grill stage's arithmetic, kept apart from the components so that every
// threshold and count can be checked without building a scene.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/math.h"

namespace grill {

// Stars of the Burner phase from the share of the food that burnt. The
// thresholds are exclusive: exactly 0.02 still earns three stars.
int StarsFromBurntRate(float burntRate);

// Lower and upper bound of the seasoning fill that ends the phase well.
struct SeasoningRange {
  float first = 0.87f;  // lower bound
  float second = 1.0f;  // upper bound
};
inline constexpr SeasoningRange kSeasoningNormalProcessRange{0.65f, 0.776f};
inline constexpr SeasoningRange kSeasoningProcessVipRange{0.87f, 1.0f};
// Gauge type 1 wants a completely filled bar.
inline constexpr SeasoningRange kSeasoningFullRange{1.0f, 1.0f};

// What the flame does to the spot it rests on in one frame.
struct DwellStep {
  bool burnt = false;        // paint the burnt layer with this stroke
  bool badEmotion = false;   // the spot burns: a bad icon and the burnt sizzle
  bool goodEmotion = false;  // a good icon (every 50th frame while the spot is fine)
};

// Counts the frames the flame rests within 0.2 units of one point. The count is
// 0 on the frame the flame settles and rises by one each frame after.
class DwellTracker {
 public:
  static constexpr float kSettleDistance = 0.2f;
  static constexpr int kBadEmotionEvery = 20;
  static constexpr int kGoodEmotionEvery = 50;

  // A frame with the flame on food at `hitPoint`; `frame` is the painter's frame
  // counter, used for the good-icon rhythm.
  DwellStep OnFoodHit(const engine::Vector3& hitPoint, int frame, bool canBurn, int timeToBurnt);
  // The flame left the food or the finger was lifted.
  void Reset();

  int frames() const { return frames_; }                     // numberOfFrames_2
  const engine::Vector3& anchor() const { return anchor_; }  // tempPosition

 private:
  engine::Vector3 anchor_{0, 0, 0};
  int frames_ = 0;
};

// The area that counts as "all of it": `ratioBurningArea` percent of the pixels,
// with the integer arithmetic of the measurement.
int64_t FullAreaPixels(int64_t totalPixels, float ratioBurningArea);

// Bar fill from the counted cooked pixels: scaled down while less than
// `targetTimePaint` seconds were painted, times the speed factor, at most 1.
float CookedFill(int64_t counted, int64_t totalPixels, float ratioBurningArea,
                 float currentTimePaint, float targetTimePaint, float processSpeed);

// Share of the food that burnt, measured against the same full area.
float BurntRate(int64_t burntPixels, int64_t totalPixels, float ratioBurningArea);

// Portions a seasoning tool holds: the speed factor is at least 0.5.
int SeasoningTotal(int baseTotal, float processSpeed);

// Whether a tool lets a portion go on this frame of the touch.
bool PortionDue(int touchedTime, int delayPuff, int delayPerDrop, int remaining);

// Resource holding the level table for a tuning id ("Levels" or "Levels_" + id).
std::string LevelTableResource(std::string_view tableId);
// Key of a level's line: "level " followed by the number.
std::string LevelKey(int level);
// Cells name templates; strip the editor's file extension and outer spaces.
std::string TemplateNameFromCell(std::string_view cell);
// Burner names in the VIP table lose every space.
std::string BurnerNameFromCell(std::string_view cell);
// "Maple_Syrup" -> "Maple Syrup !"
std::string SeasoningAnnouncement(std::string_view spiceName);

// The stored progress after the completed panel.
struct LevelAdvanceInput {
  int stars = 0;
  bool retryDisabled = false;  // Get_Burner_Disable_RetryProcess
  bool vipLevel = false;       // VIPCustomer::isLevelVipCustomer
  bool nextIsVip = false;      // VIPCustomer::NextIsLevelVipCustomer
  int curLevel = 1;            // Global::_curLevel
  int totalLevel = 1;          // lines of the level table
  int storedCurrentLevel = 1;  // "currentLevel" before the advance
  int storedVipLevel = 1;      // "CurrentVipLevel" before the advance
  int totalVipLevels = 3;      // VIPCustomer::Burner_TotalNumberOfVipLevels
  int vipStartLevel = 1;       // VIPCustomer::_curLevel
};
struct LevelAdvanceResult {
  bool advanced = false;     // anything was stored at all
  bool vipAdvanced = false;  // "CurrentVipLevel" and "LatestVipLevel" were written
  int currentLevel = 1;      // "currentLevel" to store
  int currentVipLevel = 1;   // "CurrentVipLevel" to store
  int latestVipLevel = 0;    // "LatestVipLevel" to store (when vipAdvanced)
  bool currentLevelWritten = false;
};
LevelAdvanceResult AdvanceLevel(const LevelAdvanceInput& in);

}  // namespace grill
