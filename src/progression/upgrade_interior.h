// The interior upgrade: eight furnishing pieces of the restaurant, bought one
// step at a time with coins or a rewarded advert. On the start screen the
// upgrade button flies the camera to a vantage point, the customers step out
// and one offer button shows; each step turns the camera to its new piece,
// switches it on and plays its sparkle. Elsewhere the component only switches
// on the pieces already bought.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/sprite.h"

namespace engine {
class Camera;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace ember {

class UpgradeInterior : public engine::Component {
 public:
  static inline engine::Ref<UpgradeInterior> instance;

  // Coins of the step bought at level 0, 1, ...; the ninth is never used.
  static const std::vector<int> UpgradePrice;
  // Camera yaw towards the piece of step 1, 2, ...
  static const std::vector<float> lookAtUpgrades;
  static constexpr int kSteps = 8;
  // The vantage point of the upgrade view, set up with the room it looks at.
  engine::Vector3 viewPosition{0, 0.5f, 1.02f};
  float viewPitch = 10, viewYaw = 13.568f, viewFov = 80;

  engine::Ref<engine::GameObject> mainCamera;            // its transform flies
  engine::Ref<engine::GameObject> customerGroup;         // hidden in the upgrade view
  engine::Ref<engine::GameObject> RestaurantStaticSet;   // holds "UpgradeInterior01".."08"
  engine::Ref<engine::GameObject> VFX_UpgradeInteriors;  // holds "VFX_UpgradeInterior01".."08"
  engine::SpritePtr SpriteUpgrade1, SpriteUpgrade1_2;    // coin button: affordable, not
  engine::SpritePtr SpriteUpgrade2, SpriteUpgrade2_2;    // advert button: loaded, not
  bool startScene = false;  // the full behaviour (start screen) or only the bought pieces
  bool isOpened = false;

  engine::Ref<engine::GameObject> VipCustomerGroup, ButtonCustomize, ButtonTapToStart,
      ButtonTapToStartWatchAds, ButtonNoThanks;
  engine::Ref<engine::GameObject> ButtonUpgradeWithCoin, ButtonUpgradeWithAD, ButtonUpgrade,
      ButtonBack;
  engine::Ref<engine::ui::Text> TextUpgradePrice;
  engine::Ref<engine::ui::Image> ImageUpgradeBtn, ImageUpgradeWithAD;

  int Burner_RoomDecoration_AdButtonRate = 50;
  int CurrentUpgradeInteriorPrice = 0;
  bool isPressedUpgradeWithCoin = false, isPressedUpgradeWithAD = false;
  int oldCurrentCoint = 0;
  engine::Vector3 initCameraPos{0, 0, 0};
  bool adsLoaded = false;  // last seen advert readiness
  bool isUpgradedAllInteriors = false;
  std::optional<bool> activeButtonUpgrades;  // while closed: whether the coin button was shown
  bool lookingsAround = false;
  float curRotationY = 0;

  // Stored "CurrentUpgradeInteriorLevel": steps bought, 0..8.
  static int CurrentUpgradeInteriorLevel();
  static void SetCurrentUpgradeInteriorLevel(int level);
  // "UpgradeInterior" / "VFX_UpgradeInterior" + two digits.
  static std::string PieceName(int step);
  static std::string EffectName(int step);

  void showUpgradeSceen();  // the upgrade button
  void backToStartSceen();  // the back button
  void upgradeWithCoin();   // the coin offer
  void upgradeWithAD();     // the advert offer
  void ShowUpgradedInterior();
  void ShowBtnUpgradeInterior();
  void setActiveButtons(bool view);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task FlyCamera(engine::Vector3 position, engine::Vector3 euler, float fov,
                         float callbackDistance, std::function<void()> callback);
  engine::Task TurnTo(float yaw);
  void PerformStep();
  void ApplyChoice(bool coinButton);
  void ShowAdvertLook();
  engine::Camera* CameraComponent() const;
  engine::Coroutine flight_;
  int openListener_ = 0, closeListener_ = 0;
};

}  // namespace ember
