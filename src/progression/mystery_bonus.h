// The mystery bar of the result screen: every good result fills it a little;
// when it is full a random mystery burner the player does not own yet is
// shown in 3D and a rewarded advert unlocks it. Declining forfeits it and the
// bar starts again; with every mystery burner owned the bar is skipped.
#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace engine {
class Camera;
namespace ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace ember {

class UiBurst;

class MysteryBonus : public engine::Component {
 public:
  static inline engine::Ref<MysteryBonus> instance;

  engine::Ref<engine::GameObject> PreviewCamera;  // the preview model is created under it
  engine::Ref<engine::Camera> UICamera;           // draws the panel while the model shows
  engine::Ref<engine::ui::Canvas> UICanvasRefe;
  engine::Ref<engine::Camera> prevCamera;
  engine::Ref<engine::ui::Image> BarImage;  // the bar's fill
  engine::Ref<engine::ui::Image> ItemImage;
  std::vector<engine::Ref<engine::ui::Text>> TextPercent;
  engine::Ref<UiBurst> VFX_Mysterious, VFX_Open;
  engine::Ref<engine::ui::Button> ButtonWatchAds;  // unlocks by an advert
  engine::Ref<engine::ui::Button> ButtonClaim;     // declines
  float timeDelayToShowNoThanks = 2;
  engine::Ref<engine::GameObject> Title, ProgressBar, MysteryItem, Buttons;
  engine::Ref<engine::GameObject> previewItemClone;
  nlohmann::ordered_json jObject;  // the burners owned
  std::function<void()> callback;
  float AnimPlayTime = 1.2f;
  int ItemIndex = -1;

  static int currentPercent();
  static void SetcurrentPercent(int percent);  // capped at 100, saved at once
  static int levelPlayCount();
  static void SetlevelPlayCount(int count);
  static int countTimeUnlockMysteryItem();
  static void SetcountTimeUnlockMysteryItem(int count);

  // Every unowned mystery burner's catalogue index (the choice is among these).
  static std::vector<int> Candidates();

  void Show(std::function<void()> onDone);
  void OpenItem(engine::ui::Button* button);  // the advert button
  void destroySelf();                         // closes the panel and goes on
  void handleCallback();
  void ShowMysteryItem();
  void ScaleBack03Done();

  // What the bar shows now (the animation's value).
  int shownPercent() const { return shown_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task AnimateBar();
  engine::Task ScaleAway(engine::GameObject* what, std::function<void()> then);
  engine::Task GrowIn(engine::GameObject* what, float to, float seconds);
  void SetCameraMode(bool withCamera);
  void ShowPercent(int percent);
  engine::GameObject* Panel() const { return gameObject()->GetChild(0); }
  int shown_ = 0;
  engine::Ref<engine::GameObject> stageScreen_;  // stepped aside while the model shows
  bool closed_ = false;
  bool advertPending_ = false;
  bool called_ = false;
};

// Sits on the preview model: pressing the burner plays its flame.
class PreviewBurnerReward : public engine::Component {
 public:
  engine::Ref<engine::Camera> previewCamera;  // from a parent object
  engine::Ref<engine::GameObject> FireEffect;
  bool isPressed = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace ember
