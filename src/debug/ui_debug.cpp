/*
 * Runs the tuning panel: F1 or the start flag opens it, and while it shows, its texts follow the
 * data mode and the remote config state. An edit is a round trip: the caller hands OpenEdittPanel
 * the current text and a callback, confirming runs that callback while the field still holds what
 * was typed, and the cancel step then tidies up for both outcomes. Start finds the input fields
 * that edits rely on.
 */
#include "debug/ui_debug.h"

#include "config/data_config.h"
#include "config/prefs_keys.h"
#include "flow/csv_util.h"
#include "flow/data.h"
#include "grill/grill_rules.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/text.h"
#include "services/back_button.h"
#include "services/third_party_sdk.h"

namespace ember {

namespace {
const int kResetHook = engine::World::AddResetHook([] { UIDebug::instance = nullptr; });

void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// "Remote config version 12\nSeed property 3; conditions true: early_seeds".
std::string RemoteVersionLine() {
  std::string version = ThirdPartySDK::RemoteVersion();
  // A seed of 0 or less counts as missing, so an absent key and a stored 0 both read "not drawn
  // yet".
  int seed = engine::PlayerPrefs::GetInt(PrefsKeys::user_property_seed, 0);
  std::string conditions;
  for (const std::string& name : ThirdPartySDK::RemoteTrueConditions())
    conditions += (conditions.empty() ? "" : ", ") + name;
  return "Remote config version " + (version.empty() ? "none" : version) + "\nSeed property " +
         (seed > 0 ? std::to_string(seed) : "not drawn yet") +
         "; conditions true: " + (conditions.empty() ? "none" : conditions);
}
}  // namespace

void UIDebug::Awake() {
  instance = this;
}

void UIDebug::OnDestroy() {
  // Another panel may have registered itself in the meantime; its reference must survive this
  // one's end.
  if (instance.get() == this) instance = nullptr;
}

void UIDebug::Start() {
  currentLevel = Data::CurrentLevel();
  Show(gameObject()->GetChild(0), false);
  Show(MainDialog.get(), false);
  Show(ConfigDialog.get(), false);
  Show(TextPanel.get(), false);
  if (TextPanel && TextPanel->GetChild(0))
    TP_InputField = TextPanel->GetChild(0)->GetComponent<engine::ui::InputField>();
  if (EdittPanel) {
    Show(EdittPanel.get(), false);
    if (EdittPanel->GetChild(0))
      EP_InputField = EdittPanel->GetChild(0)->GetComponent<engine::ui::InputField>();
  }
  if (openAtStart) {
    // The flag is static and outlives this component, so it is cleared once used; otherwise each
    // later start screen would open the panel again.
    openAtStart = false;
    Open();
  }
}

void UIDebug::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::F1)) isShowing ? Close() : Open();
  // A fetch may be activated while the panel is open.
  if (isShowing && RemoteVersionText) {
    std::string line = RemoteVersionLine();
    if (RemoteVersionText->text != line) RemoteVersionText->text = line;
  }
}

void UIDebug::Open() {
  Show(gameObject()->GetChild(0), true);
  Show(MainDialog.get(), true);
  OpenConfigDialog();
  isShowing = true;
  BackStack::Push(
      this, [this] { return isShowing; },
      [this] {
        // With the edit panel up, back drops just the edit; a further back closes the whole panel.
        if (EdittPanel && EdittPanel->activeInHierarchy())
          EdittPanelCancel();
        else
          Close();
        return true;
      });
}

void UIDebug::Close() {
  Show(EdittPanel.get(), false);
  Show(MainDialog.get(), false);
  Show(gameObject()->GetChild(0), false);
  isShowing = false;
}

void UIDebug::OpenConfigDialog() {
  Show(ConfigDialog.get(), true);
  ToggleConfigPanel();
}

void UIDebug::ToggleConfigPanel() {
  // Any non-zero mode counts as local, and exactly one of the dialog's first two children shows at
  // a time.
  bool local = DataConfig::DataConfigMode() != 0;
  if (ConfigModeBtnText) ConfigModeBtnText->text = local ? "Using Local Data" : "Using Remote Data";
  if (RemoteVersionText) RemoteVersionText->text = RemoteVersionLine();
  if (!ConfigDialog) return;
  Show(ConfigDialog->GetChild(0), !local);
  Show(ConfigDialog->GetChild(1), local);
}

void UIDebug::ToggleDataConfigMode() {
  DataConfig::SetDataConfigMode(DataConfig::DataConfigMode() != 0 ? 0 : 1);
  ToggleConfigPanel();
}

int UIDebug::_getLevelCount() {
  // A table id that does not parse is replaced by "Levels" in the setting itself, not just for
  // this count. The header line is left out: 51 lines give 50 levels.
  if (!CsvUtil::parse(grill::LevelTableResource(DataConfig::Get_LevelTableId()))) {
    DataConfig::SetLevelTableId("Levels");
    CsvUtil::parse("Levels");
  }
  return CsvUtil::getLevelCount();
}

void UIDebug::OpenEdittPanel(const std::string& value, ValueKind type,
                             std::function<void()> confirm) {
  if (!EdittPanel) return;
  Show(EdittPanel.get(), true);
  if (EP_InputField) {
    using CT = engine::ui::InputField::ContentType;
    // Typed numbers are read with a point; the field lets every character through
    // so that a comma reaches the check (and is refused) instead of vanishing.
    (void)type;
    EP_InputField->contentType = CT::Standard;
    EP_InputField->SetText(value);
    EP_InputField->ActivateInputField();
  }
  EdittPanelCallback = std::move(confirm);
}

void UIDebug::EdittPanelConfirm() {
  // The callback comes first because it may read the edit field, which the cancel step
  // deactivates. The panel closes even when the typed text was refused.
  if (EdittPanelCallback) EdittPanelCallback();
  EdittPanelCancel();
}

void UIDebug::EdittPanelCancel() {
  EdittPanelCallback = nullptr;
  if (EP_InputField) EP_InputField->DeactivateInputField();
  Show(EdittPanel.get(), false);
}

}  // namespace ember
