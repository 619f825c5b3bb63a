// The tuning panel for testers: every tuning value's local copy as a button,
// the mode display, and the switch between the local and the remote values.
// A player never reaches it: it is built only in a run started with --debug,
// where F1 shows and hides it.
#pragma once

#include <functional>
#include <string>

#include "debug/ui_button_data_config.h"
#include "platform/engine/engine.h"

namespace engine::ui {
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

namespace ember {

class UIDebug : public engine::Component {
 public:
  static inline engine::Ref<UIDebug> instance;
  // Built into the scenes at all (--debug), and opened on the first start screen.
  static inline bool enabled = false;
  static inline bool openAtStart = false;

  engine::Ref<engine::GameObject> MainDialog;
  engine::Ref<engine::ui::Toggle> ToggleRewardAdTest;
  engine::Ref<engine::ui::InputField> UserSeedInput;
  engine::Ref<engine::GameObject> ConfigDialog;  // child 0: remote note, child 1: local values
  engine::Ref<engine::ui::Text> ConfigModeBtnText;
  engine::Ref<engine::ui::Text> RemoteVersionText;  // the remote template's version and cohort
  engine::Ref<engine::GameObject> TextPanel;
  engine::Ref<engine::ui::InputField> TP_InputField;
  engine::Ref<engine::GameObject> EdittPanel;
  engine::Ref<engine::ui::InputField> EP_InputField;  // the text a value edit reads
  std::function<void()> EdittPanelCallback;
  bool isShowing = false;
  int currentLevel = 1;

  void ToggleConfigPanel();  // the mode display
  int _getLevelCount();

  void Open();   // shows the panel
  void Close();  // hides it (and the edit panel)
  void ToggleDataConfigMode();
  void OpenConfigDialog();
  void OpenEdittPanel(const std::string& value, ValueKind type, std::function<void()> confirm);
  void EdittPanelConfirm();
  void EdittPanelCancel();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace ember
