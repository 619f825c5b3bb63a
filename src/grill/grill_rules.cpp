/*
 * Turns the grill stage's measurements, counters and table cells into decisions: stars, bar fills,
 * icon timing, portions, names and the next level. DwellTracker alone keeps state between calls;
 * the other functions depend only on their arguments. CookedFill and BurntRate divide by the same
 * FullAreaPixels, which keeps both on one scale. AdvanceLevel stores nothing and returns values
 * with flags for the caller to write.
 */
#include "grill/grill_rules.h"

#include "platform/engine/text.h"

#include <algorithm>
#include <cmath>

namespace grill {

int StarsFromBurntRate(float burntRate) {
  if (burntRate > 0.2f) return 0;
  if (burntRate > 0.1f) return 1;
  if (burntRate > 0.02f) return 2;
  return 3;
}

DwellStep DwellTracker::OnFoodHit(const engine::Vector3& hitPoint, int frame, bool canBurn,
                                  int timeToBurnt) {
  ++frames_;
  // The anchor stays at the spot's first point, so slow drift adds up and restarts the count once
  // it exceeds 0.2 units.
  if (glm::length(hitPoint - anchor_) > kSettleDistance) {
    anchor_ = hitPoint;
    frames_ = 0;
  }
  DwellStep step;
  step.burnt = canBurn && frames_ > timeToBurnt;
  // With timeToBurnt 60, frame 60 gives the first bad icon, burning starts at 61, and further
  // icons come at 80 and 100. When canBurn is false, a spot past the limit gives neither icon.
  if (canBurn &&
      (frames_ == timeToBurnt || (frames_ > timeToBurnt && frames_ % kBadEmotionEvery == 0))) {
    step.badEmotion = true;
  } else if (frames_ < timeToBurnt && frame % kGoodEmotionEvery == 0) {
    step.goodEmotion = true;
  }
  return step;
}

void DwellTracker::Reset() {
  anchor_ = engine::Vector3(0, 0, 0);
  frames_ = 0;
}

int64_t FullAreaPixels(int64_t totalPixels, float ratioBurningArea) {
  // The cast drops the ratio's fraction, so 62.5 counts as 62. Multiplying before dividing keeps
  // small areas from rounding to zero too early.
  return totalPixels * static_cast<int64_t>(ratioBurningArea) / 100;
}

float CookedFill(int64_t counted, int64_t totalPixels, float ratioBurningArea,
                 float currentTimePaint, float targetTimePaint, float processSpeed) {
  int64_t full = FullAreaPixels(totalPixels, ratioBurningArea);
  if (full <= 0) return 0;  // no food: the bar never moves
  float coverage = static_cast<float>(counted) / static_cast<float>(full);
  // Example: 3000 of 6000 pixels is 0.5; 2 of 4 seconds halves it to 0.25; speed 1.2 gives 0.3. A
  // target time of zero or less turns the time scaling off.
  float timeRatio = targetTimePaint > 0 ? currentTimePaint / targetTimePaint : 1.0f;
  if (timeRatio < 1) coverage *= timeRatio;
  coverage *= processSpeed;
  return std::min(coverage, 1.0f);
}

float BurntRate(int64_t burntPixels, int64_t totalPixels, float ratioBurningArea) {
  int64_t full = FullAreaPixels(totalPixels, ratioBurningArea);
  if (full <= 0) return 0;
  // Not capped, unlike CookedFill: the share exceeds 1 when more pixels burnt than the full area
  // holds.
  return static_cast<float>(burntPixels) / static_cast<float>(full);
}

int SeasoningTotal(int baseTotal, float processSpeed) {
  float speed = std::max(processSpeed, 0.5f);
  // The fraction is cut off: speed 0.3 is raised to 0.5, and a base of 25 then gives 12 portions.
  return static_cast<int>(speed * static_cast<float>(baseTotal));
}

bool PortionDue(int touchedTime, int delayPuff, int delayPerDrop, int remaining) {
  if (remaining <= 0 || touchedTime < delayPuff) return false;
  // The minimum of 1 prevents a modulo by zero. The rhythm counts from the start of the touch:
  // with delayPuff 10 and delayPerDrop 4, portions fall at 12, 16 and 20.
  int every = std::max(delayPerDrop, 1);
  return touchedTime % every == 0;
}

std::string LevelTableResource(std::string_view tableId) {
  if (tableId == "Levels") return "Levels";
  return "Levels_" + std::string(tableId);
}

std::string LevelKey(int level) {
  return "level " + std::to_string(level);
}

namespace {}  // namespace

std::string TemplateNameFromCell(std::string_view cell) {
  std::string name(engine::TrimSpace(cell));
  constexpr std::string_view kExtension = ".prefab";
  if (name.size() >= kExtension.size() &&
      name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0)
    name.resize(name.size() - kExtension.size());
  return name;
}

std::string BurnerNameFromCell(std::string_view cell) {
  std::string name;
  for (char c : cell)
    if (!std::isspace(static_cast<unsigned char>(c))) name.push_back(c);
  return name;
}

std::string SeasoningAnnouncement(std::string_view spiceName) {
  std::string text(spiceName);
  std::replace(text.begin(), text.end(), '_', ' ');
  return text + " !";
}

LevelAdvanceResult AdvanceLevel(const LevelAdvanceInput& in) {
  LevelAdvanceResult out;
  out.currentLevel = in.storedCurrentLevel;
  out.currentVipLevel = in.storedVipLevel;
  if (in.stars <= 1 && !in.retryDisabled) return out;  // replay the same level
  out.advanced = true;
  if (in.vipLevel) {
    out.vipAdvanced = true;
    out.currentVipLevel = in.storedVipLevel + 1;
    out.latestVipLevel = in.storedCurrentLevel;
    // Past the last VIP level the count wraps: 3 of 3 becomes 4, then 1.
    if (out.currentVipLevel > in.totalVipLevels) out.currentVipLevel = 1;
    // A visit is played before the regular level of the same number; after the
    // visit that follows the last level there is none, and level 1 comes next.
    out.currentLevel = in.vipStartLevel > in.totalLevel ? 1 : in.vipStartLevel;
    out.currentLevelWritten = true;
    return out;
  }
  // On level 20 of 20 the next is 1, unless a VIP visit follows; then 21 is stored, and the branch
  // above turns a start level of 21 into 1.
  bool more = in.curLevel < in.totalLevel || in.nextIsVip;
  out.currentLevel = more ? in.curLevel + 1 : 1;
  out.currentLevelWritten = true;
  return out;
}

}  // namespace grill
