/*
 * Holds a compile-time table that gives, for a tuning value, the range its reader takes unchanged
 * and the wider range a remote value may have. ForRemoteKey finds the row of a remote key, and
 * Describe then compares a number with the kept range and words what the reader makes of it.
 * Describe does not look at the accepted range, so sorting out numbers beyond it is the caller's
 * part. A static_assert ties the table to the tuning defaults, so a row that contradicts them
 * stops the build.
 */
#include "config/reader_rules.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Whole numbers are read as 32-bit integers; beyond that a value wraps.
constexpr double kIntMin = std::numeric_limits<int>::min();
// Both int limits fit a double exactly, so comparing against them loses nothing.
constexpr double kIntMax = std::numeric_limits<int>::max();
// The table writes the lowest float as -kFloatMax, because numeric_limits<float>::min() is the
// smallest positive normal number and not the most negative one.
constexpr double kFloatMax = std::numeric_limits<float>::max();

using K = ReaderRule::Kind;

// A Clamp row leaves below and above empty: Describe words it from the kept limits instead.
constexpr ReaderRule Clamp(TuningId id, double lo, double hi, double acceptLo, double acceptHi) {
  return {id, K::Clamp, lo, hi, acceptLo, acceptHi};
}
constexpr ReaderRule Map(TuningId id, double lo, double hi, double acceptLo, double acceptHi,
                         const char* below, const char* above) {
  return {id, K::Map, lo, hi, acceptLo, acceptHi, below, above};
}

constexpr const char* kNoVip = "no VIP visits";
constexpr const char* kNoPuzzle = "as 0: the food puzzle is not played";
constexpr const char* kTick = "as 0: the selection tick";

// The accepted ends stay where the reader's result is still playable: a
// seasoning speed above 4 or a knife speed below 0.1 are refused as before,
// and the mystery step stops short of overflowing the bar's percentage.
constexpr std::array kRules = {
    Clamp(TuningId::Burner_ResultCoinThreeStarSetValue, 1, 1000, kIntMin, kIntMax),
    Clamp(TuningId::Burner_ResultCoinTwoStarSetValue, 1, 1000, kIntMin, kIntMax),
    Clamp(TuningId::Burner_WatchAdsSetCoin, 1, 1000, kIntMin, kIntMax),
    Clamp(TuningId::Burner_WashableRange_WashingupProcess, 1, 2, -kFloatMax, kFloatMax),
    Clamp(TuningId::Burner_CleaningRange_TableCleaningProcess, 1, 2, -kFloatMax, kFloatMax),
    // Read as a percentage and limited to 10 % .. 100 %.
    Clamp(TuningId::Burner_ClearPoint_WashingupProcess, 10, 100, kIntMin, kIntMax),
    Clamp(TuningId::ProcessSpeed_SeasoningProcess, 0.5, 4, -kFloatMax, 4),
    Map(TuningId::Burner_CuttingSpeed_CuttingFoodProcess, 1, 1000, kIntMin, 1000,
        "the level's own cut count", ""),
    Map(TuningId::ProcessRange_BurnerProcess, 0.5, 4, 0.5, kFloatMax, "",
        "a larger brush (brush scale x range, at most 1)"),
    Map(TuningId::AdInterval, 1, 3600000, kIntMin, 3600000, "every advert request passes", ""),
    Map(TuningId::Burner_VipCustomerInterval, 3, 6, kIntMin, kIntMax, kNoVip, kNoVip),
    Map(TuningId::Burner_SortPuzzleType, 0, 1, kIntMin, kIntMax, kNoPuzzle, kNoPuzzle),
    Map(TuningId::Burner_PuzzleLevelType_FoodPuzzleProcess, 0, 2, kIntMin, kIntMax,
        "as 1: normal levels", "as 1: normal levels"),
    Map(TuningId::Burner_GauageType_SeasoningProcess, 0, 1, kIntMin, kIntMax,
        "as 0: the usual seasoning range", "as 0: the usual seasoning range"),
    Map(TuningId::Burner_PositionType_SeasoningProcess, 0, 1, kIntMin, kIntMax,
        "as 0: the tool follows the finger", "as 0: the tool follows the finger"),
    Map(TuningId::Bunrer_VIpCustomerPlayType, 0, 1, kIntMin, kIntMax, "as 0: no advert start",
        "as 0: no advert start"),
    Map(TuningId::HapticTypes_BurnerProcess, 0, 6, kIntMin, kIntMax, kTick, kTick),
    Map(TuningId::HapticTypes_SeasoningProcess, 0, 6, kIntMin, kIntMax, kTick, kTick),
    Map(TuningId::KeyAppearenceRate, 0, 100, -kFloatMax, kFloatMax, "no key roll succeeds",
        "every key roll succeeds"),
    Map(TuningId::OfferBonusRate, 0, 100, -kFloatMax, kFloatMax, "no offer roll succeeds",
        "every offer roll succeeds"),
    Map(TuningId::Burner_MysteriousBonus_AdditionValue1, 0, 100, 0, 1000000, "",
        "the bar fills in one level"),
    Map(TuningId::Burner_MysteriousBonus_AdditionValue2, 0, 100, 0, 1000000, "",
        "the bar fills in one level"),
    Map(TuningId::Burner_MysteriousBonus_ValueSwitchTimes, 0, 100, kIntMin, kIntMax,
        "the second step from the first level", "the first step for every item"),
};

// Every rule's kept range holds the value's default, so a default never reads
// as clamped or mapped.
constexpr bool RulesKeepTheirDefaults() {
  for (const ReaderRule& r : kRules) {
    // The id serves as an index, so kTuningValues has to list its rows in the order of TuningId.
    const TuningValue& v = kTuningValues[static_cast<size_t>(r.id)];
    double d = v.type == TuningType::Int ? static_cast<double>(v.defaultValue.i) : v.defaultValue.d;
    // Besides the default, this checks that the kept range lies inside the accepted one. Equal
    // ends pass, as with the seasoning speed, where both stop at 4.
    if (d < r.keepMin || d > r.keepMax || r.keepMin < r.acceptMin || r.keepMax > r.acceptMax)
      return false;
  }
  return true;
}
static_assert(RulesKeepTheirDefaults(), "a reader rule must keep its value's default as it is");

// Seven significant digits without trailing zeros: 0.5 gives "0.5" and 1000 gives "1000".
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

}  // namespace

std::span<const ReaderRule> ReaderRules::All() {
  return kRules;
}

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const ReaderRule* ReaderRules::ForRemoteKey(std::string_view remoteKey) {
  for (const ReaderRule& r : kRules)
    if (DataConfig::Row(r.id).remoteKey == remoteKey) return &r;
  return nullptr;
}

std::optional<std::string> ReaderRules::Describe(const ReaderRule& rule, double value) {
  // Whole-number values reach their reader truncated, as the service reads them.
  if (DataConfig::Row(rule.id).type == TuningType::Int) value = std::trunc(value);
  // Both ends count as kept. For an Int row keeping 3 to 6, 6.9 has become 6 and is kept, while
  // 2.9 has become 2 and is low.
  if (value >= rule.keepMin && value <= rule.keepMax) return std::nullopt;
  bool low = value < rule.keepMin;
  if (rule.kind == ReaderRule::Kind::Clamp)
    return "clamped to " + Number(low ? rule.keepMin : rule.keepMax);
  // A side whose kept and accepted ends coincide has an empty text, as the burner range has below
  // 0.5: a number there is not acceptable, so there is no meaning to word.
  return std::string("maps to ") + (low ? rule.below : rule.above);
}
