/*
 * Lets a debug button show one DataConfig value and change it while the game runs. A table built
 * once holds a reader and a writer in text for each linked value, and the button's ValueLinked
 * number is the index into it. Start reads and shows the value; a click flips a switch at once or
 * opens the UIDebug panel, whose callback leads through UpdateValue to ApplyText. After a change
 * the value is read back from DataConfig, so the label shows what was really stored.
 */
#include "debug/ui_button_data_config.h"

#include <charconv>
#include <functional>
#include <sstream>

#include "config/data_config.h"
#include "debug/ui_debug.h"
#include "flow/csv_util.h"
#include "grill/grill_rules.h"
#include "grill/mouse_painter.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"

namespace ember {

namespace {

// clang-format off
#define EMBER_LINKED_VALUES(X) \
  X(AdInterval) X(OfferBonusRate) X(HapticTypes_BurnerProcess) X(HapticTypes_SeasoningProcess) \
  X(TurnTableSpeed_BurnerProcess) X(ProcessSpeed_BurnerProcess) X(SwipMoveSpeed_BurnerProcess) \
  X(ProcessRange_BurnerProcess) X(Disable_BurnedState) X(Skip_SeasoningProcess) \
  X(ProcessSpeed_SeasoningProcess) X(SwipMoveSpeed_SeasoningProcess) X(LevelTableId) \
  X(Burner_PositionType_SeasoningProcess) X(KeyAppearenceRate) X(ChestBonusItemCategories) \
  X(ResultSoundVariation_BurnerProcess) X(IsConsecutiveKeyAppearence) \
  X(Burner_VipCustomerInterval) X(Burner_VipCustomerBonusRate) \
  X(Burner_GauageType_SeasoningProcess) X(Disable_ChestBonus) X(Burner_SortPuzzleType) \
  X(Burner_RoomDecoration_AdButtonRate) X(Burner_Disable_WashingupProcess) \
  X(Burner_Disable_CuttingFoodProcess) X(Bunrer_VIpCustomerPlayType) \
  X(Burner_ClearPoint_WashingupProcess) X(Burner_WashableRange_WashingupProcess) \
  X(Burner_KnifeSpeed_CuttingFoodProcess) X(Burner_CuttingSpeed_CuttingFoodProcess) \
  X(Burner_TimelimitSeconds_FoodPuzzleProcess) X(Burner_Timelimit_FoodPuzzleProcess) \
  X(Disable_FirstStageMiniGameProcess) X(Burner_PuzzleLevelType_FoodPuzzleProcess) \
  X(Burner_Disable_GameUIProcess) X(Burner_Disable_RewardVideoProcess) \
  X(Burner_Disable_RegisterProcess) X(Burner_DisablePictograph_Process) \
  X(Burner_Disable_PouringWaterProcess) X(Burner_ResultScreenTime_MiniGameProcess) \
  X(Burner_Disable_RetryProcess) X(Burner_Disable_TablecleaningProcess) \
  X(Burner_WasshingUpInterval) X(Burner_FoodPuzzleInterval) X(Burner_CuttingFoodInterval) \
  X(Burner_PourWaterInterval) X(Burner_RegisterInterval) X(Burner_TableCleaningInterval) \
  X(Burner_Disable_KnifeSharpeningProcess) X(Burner_KnifeSharpeningInterval) \
  X(Burner_CleaningRange_TableCleaningProcess) X(is_gdpr_countries) \
  X(Burner_FoodSelectionInterval) X(Burner_Disable_FoodSelectionProcess) \
  X(Burner_ResultCoinTwoStarSetValue) X(Burner_ResultCoinThreeStarSetValue) \
  X(Burner_WatchAdsSetCoin) X(Burner_SetProcessLevelTableID)
// clang-format on

// How one linked value is read and written, in text.
struct Link {
  std::string_view name;
  // None goes with empty `read` and `write`; calling either would throw, so callers test the kind
  // or the function first.
  ValueKind kind = ValueKind::None;
  std::function<std::string()> read;
  std::function<bool(const std::string&)> write;  // false: the text did not read
};

std::string FloatText(float v) {
  std::ostringstream out;
  // The global locale may write decimals with a comma, which ParseWhole would refuse when the
  // shown text is sent back. The stream's default of six digits applies: 0.1234567 shows as
  // 0.123457.
  out.imbue(std::locale::classic());
  out << v;
  std::string s = out.str();
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

template <typename T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The number must reach the end of the text: "12" passes, while "12x", "1.5" for an int, a
  // leading space or plus sign, and a number out of range fail. On "12x" `out` already holds 12,
  // so callers parse into a local and store it only on success.
  return ec == std::errc() && ptr == end && !text.empty();
}

template <typename Get, typename Set>
Link MakeLink(std::string_view name, Get get, Set set) {
  using V = decltype(get());
  // The getter's return type picks the branch, so a value whose type changes in DataConfig changes
  // its kind here by itself. Anything but bool, int and float is handled as text.
  Link link;
  link.name = name;
  if constexpr (std::is_same_v<V, bool>) {
    link.kind = ValueKind::Switch;
    link.read = [get] { return std::string(get() ? "true" : "false"); };
    // The text is ignored and the value flipped, so two writes cancel each other. ApplyText turns
    // switches away for this reason.
    link.write = [get, set](const std::string&) {
      set(!get());
      return true;
    };
  } else if constexpr (std::is_same_v<V, int>) {
    link.kind = ValueKind::Integer;
    link.read = [get] { return std::to_string(get()); };
    link.write = [set](const std::string& t) {
      int v = 0;
      if (!ParseWhole(t, v)) return false;
      set(v);
      return true;
    };
  } else if constexpr (std::is_same_v<V, float>) {
    link.kind = ValueKind::Float;
    link.read = [get] { return FloatText(get()); };
    link.write = [set](const std::string& t) {
      float v = 0;
      if (!ParseWhole(t, v)) return false;
      set(v);
      return true;
    };
  } else {
    link.kind = ValueKind::String;
    link.read = [get] { return std::string(get()); };
    link.write = [set](const std::string& t) {
      set(t);
      return true;
    };
  }
  return link;
}

const std::vector<Link>& Links() {
  // Filled at the first call and constant afterwards, so references handed out by LinkOf stay
  // valid.
  static const std::vector<Link> links = [] {
    std::vector<Link> all;
    // Index 0 is the empty entry. The rest follow in the order of EMBER_LINKED_VALUES, which has
    // to match the order of ValueLinked: a name out of place would make a button edit another
    // value.
    all.emplace_back();
    all.back().name = "None";
// The name is pasted into both calls: AdInterval becomes DataConfig::AdInterval() and
// DataConfig::SetAdInterval(v). Odd spellings in the list must therefore match DataConfig letter
// for letter.
#define EMBER_LINK(n)     \
  all.push_back(MakeLink( \
      #n, [] { return DataConfig::n(); }, [](auto v) { DataConfig::Set##n(v); }));
    EMBER_LINKED_VALUES(EMBER_LINK)
#undef EMBER_LINK
    return all;
  }();
  return links;
}

const Link& LinkOf(ValueLinked value) {
  size_t i = static_cast<size_t>(value);
  // A number outside the table, a negative one included since it turns huge as size_t, gives the
  // "None" entry.
  return i < Links().size() ? Links()[i] : Links()[0];
}

void RefreshPainter() {
  // The painter takes its settings over in FetchDataConfig, so a change has to be pushed to it;
  // with no painter there is nothing to do.
  if (MousePainter::instance) MousePainter::instance->FetchDataConfig();
}

}  // namespace

std::string_view ValueLinkedName(ValueLinked value) {
  return LinkOf(value).name;
}

ValueKind KindOf(ValueLinked value) {
  return LinkOf(value).kind;
}

void UIButtonDataConfig::Start() {
  engine::Ref<UIButtonDataConfig> self(this);
  if (auto* button = GetComponent<engine::ui::Button>())
    button->onClick.AddListener([self] {
      if (self) self->ButtonClicked();
    });
  if (engine::GameObject* child = gameObject()->GetChild(0))
    if (auto* text = child->GetComponent<engine::ui::Text>()) {
      ButtonText = text;
      // The caption is kept apart because ShowLabel rebuilds from it each time: "Speed" becomes
      // "Speed: 2" and then "Speed: 3", not "Speed: 2: 3".
      DefaultText = text->text;
    }
  ReadValue();
  ShowLabel();
}

void UIButtonDataConfig::ReadValue() {
  const Link& link = LinkOf(valueLinked);
  // The "None" entry has no reader and shows an empty value.
  StringValue = link.read ? link.read() : "";
  // Switches are shown and edited as text.
  ValueType = link.kind == ValueKind::Switch ? ValueKind::String : link.kind;
}

void UIButtonDataConfig::ShowLabel() {
  if (ButtonText) ButtonText->text = DefaultText + ": " + StringValue;
}

void UIButtonDataConfig::ButtonClicked() {
  const Link& link = LinkOf(valueLinked);
  if (link.kind == ValueKind::Switch) {
    // The argument does not matter: writing a switch flips it.
    link.write("");
    ReadValue();
    if (valueLinked == ValueLinked::Disable_BurnedState) RefreshPainter();
  } else if (link.kind != ValueKind::None && UIDebug::instance) {
    engine::Ref<UIButtonDataConfig> self(this);
    // The panel starts with the value last read; the new one arrives through the callback, which
    // does nothing if this button is gone by then.
    UIDebug::instance->OpenEdittPanel(StringValue, ValueType, [self] {
      if (self) self->UpdateValue();
    });
  }
  ShowLabel();
}

void UIButtonDataConfig::UpdateValue() {
  UIDebug* panel = UIDebug::instance.get();
  // The panel or its field may have gone since it was opened; the value then stays as it was.
  if (!panel || !panel->EP_InputField) return;
  ApplyText(panel->EP_InputField->text());
}

bool UIButtonDataConfig::ApplyText(const std::string& typed) {
  const Link& link = LinkOf(valueLinked);
  if (link.kind == ValueKind::Switch || link.kind == ValueKind::None) return false;
  // Text that does not parse leaves the stored value and the label untouched.
  if (!link.write(typed)) return false;
  // The new id is already stored here, so the check reads it back from DataConfig. If its table
  // does not parse, "Levels" is stored and parsed instead, and the label below shows "Levels"
  // rather than the typed id.
  if (valueLinked == ValueLinked::LevelTableId) {
    // A table id with no table behind it falls back to the main table.
    if (!CsvUtil::parse(grill::LevelTableResource(DataConfig::LevelTableId()))) {
      DataConfig::SetLevelTableId("Levels");
      CsvUtil::parse("Levels");
    }
  }
  // Of the values typed as text, these three are passed on to the painter; Disable_BurnedState is
  // a switch and gets its refresh in ButtonClicked.
  if (valueLinked == ValueLinked::TurnTableSpeed_BurnerProcess ||
      valueLinked == ValueLinked::ProcessSpeed_BurnerProcess ||
      valueLinked == ValueLinked::ProcessRange_BurnerProcess)
    RefreshPainter();
  // Read back rather than copied from `typed`, so "1.50" for a float shows as "1.5".
  ReadValue();
  ShowLabel();
  return true;
}

}  // namespace ember
