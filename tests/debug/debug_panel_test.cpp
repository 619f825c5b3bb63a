// The tuning panel's value buttons and mode display, on a built panel.
#include <gtest/gtest.h>

#include "config/data_config.h"
#include "content/sprites/ui_sprites.h"
#include "content/start/debug_panel.h"
#include "debug/ui_debug.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"

using ember::UIButtonDataConfig;
using ember::UIDebug;
using ember::ValueLinked;

namespace {

// Builds the tuning panel on a bare canvas and presses its buttons through their handlers, then
// checks both the label a button shows and the value DataConfig returns. Each test makes its own
// PanelFixture, whose constructor starts the buttons and leaves the panel in mode 0. Buttons are
// found by the value they are linked to, and a number is edited in three ordered steps: click,
// text, confirm.
struct PanelFixture {
  engine::World world;
  engine::LogCapture log;
  PanelFixture() {
    engine::Debug::SetConsoleEnabled(false);
    ember::content::RegisterUISprites();
    engine::GameObject* canvas = engine::ui::Layout::CreateCanvas("Canvas");
    ember::content::BuildDebugPanel(canvas);
    world.RunFrames(2);
    // Each page's buttons start when the page first shows: show them all once.
    DataConfig::SetDataConfigMode(1);  // the local values show
    UIDebug::instance->Open();
    // The search includes inactive objects, because buttons on pages not yet shown would otherwise
    // be missed. It is the parent that is switched on, so that the buttons can start in the frames
    // that follow.
    for (auto* button : world.FindObjectsOfType<UIButtonDataConfig>(true))
      button->gameObject()->transform().parent()->gameObject()->SetActive(true);
    world.RunFrames(2);
    // Back to mode 0, which the last test expects to read as "Using Remote Data" before it
    // toggles.
    DataConfig::SetDataConfigMode(0);
    UIDebug::instance->ToggleConfigPanel();
  }
  ~PanelFixture() { engine::Debug::SetConsoleEnabled(true); }

  // A reference cannot stand for "not found", so a value without a button records a failure and
  // then ends the whole test program.
  UIButtonDataConfig& Button(ValueLinked value) {
    for (auto* button : world.FindObjectsOfType<UIButtonDataConfig>(true))
      if (button->valueLinked == value) return *button;
    ADD_FAILURE() << "no button for " << ember::ValueLinkedName(value);
    std::abort();
  }
  // ButtonText is null until the button has started; the placeholder makes a comparison fail
  // readably instead of crashing.
  std::string Label(ValueLinked value) {
    UIButtonDataConfig& button = Button(value);
    if (!button.ButtonText) return "<not started>";
    return button.ButtonText->text;
  }
  // Clicks a number button, types into the edit field and confirms.
  void Edit(ValueLinked value, const std::string& typed) {
    // The confirm takes no value, so the click must come first to tell the panel what the typed
    // text is for.
    Button(value).ButtonClicked();
    UIDebug::instance->EP_InputField->SetText(typed);
    UIDebug::instance->EdittPanelConfirm();
  }
};

}  // namespace

TEST(DebugPanel, EveryValueHasAButtonShowingItsLocalValue) {
  PanelFixture f;
  // Starts after enum value 0 and stops before Count, so a value added between them needs a button
  // too.
  for (int i = 1; i < static_cast<int>(ValueLinked::Count); ++i) {
    auto value = static_cast<ValueLinked>(i);
    std::string label = f.Label(value);
    // rfind from position 0 can match only at the start, so 0 means the label begins with the name
    // and a colon.
    EXPECT_EQ(label.rfind(std::string(ember::ValueLinkedName(value)) + ": ", 0), 0u) << label;
  }
  EXPECT_EQ(f.Label(ValueLinked::AdInterval),
            "AdInterval: " + std::to_string(DataConfig::AdInterval()));
}

TEST(DebugPanel, NumbersReadWithAPointOnlyAndBadTextChangesNothing) {
  PanelFixture f;
  struct Case {
    ValueLinked value;
    const char* typed;
    const char* shown;  // after the edit
  } cases[] = {
      {ValueLinked::OfferBonusRate, "12.5", "12.5"},
      {ValueLinked::OfferBonusRate, "7,5", "12.5"},  // a comma does not read
      {ValueLinked::AdInterval, "9000", "9000"},
      {ValueLinked::AdInterval, "9k", "9000"},
      {ValueLinked::AdInterval, "99999999999", "9000"},  // beyond 32 bits
      {ValueLinked::LevelTableId, "NoSuchTable", "Levels"},
  };
  // The rows share one panel and build on each other: "9k" must leave the 9000 of the row before
  // it, so their order matters.
  for (const Case& c : cases) {
    f.Edit(c.value, c.typed);
    std::string expected = std::string(ember::ValueLinkedName(c.value)) + ": " + c.shown;
    EXPECT_EQ(f.Label(c.value), expected) << c.typed;
  }
  EXPECT_FLOAT_EQ(DataConfig::OfferBonusRate(), 12.5f);
  EXPECT_EQ(DataConfig::LevelTableId(), "Levels");
}

TEST(DebugPanel, SwitchesFlipTwiceBackAndTheModeButtonSaysWhichValuesPlay) {
  PanelFixture f;
  std::string before = f.Label(ValueLinked::Disable_ChestBonus);
  bool was = DataConfig::Disable_ChestBonus();
  f.Button(ValueLinked::Disable_ChestBonus).ButtonClicked();
  EXPECT_EQ(DataConfig::Disable_ChestBonus(), !was);
  EXPECT_NE(f.Label(ValueLinked::Disable_ChestBonus), before);
  f.Button(ValueLinked::Disable_ChestBonus).ButtonClicked();
  EXPECT_EQ(f.Label(ValueLinked::Disable_ChestBonus), before);

  UIDebug& panel = *UIDebug::instance;
  EXPECT_EQ(panel.ConfigModeBtnText->text, "Using Remote Data");
  panel.ToggleDataConfigMode();
  EXPECT_EQ(DataConfig::DataConfigMode(), 1);
  EXPECT_EQ(panel.ConfigModeBtnText->text, "Using Local Data");
  EXPECT_TRUE(panel.ConfigDialog->GetChild(1)->activeSelf()) << "the local values show";
}
