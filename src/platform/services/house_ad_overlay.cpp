/*
 * Keeps the screen in step with the ad provider by comparing, once per Tick, what the provider
 * says is showing with the canvases already built. A canvas is built when its advert or banner
 * starts and destroyed when it stops, so advert_ and banner_ also record what is on screen. The
 * close button and the back action only tell the provider to close; removing the objects is left
 * to Tick.
 */
#include "platform/services/house_ad_overlay.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/ui/ui.h"

namespace services {
namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;
namespace Layout = engine::ui::Layout;

constexpr int kAdvertSortingOrder = 30000;  // above every game canvas

// The label takes no touches, so a tap on the X reaches the close button under it.
ui::Text* AddText(engine::GameObject* parent, const char* name, const std::string& text, int size,
                  Vector2 anchor, Vector2 position, Vector2 box, Color color) {
  engine::GameObject* go = Layout::CreateUIObject(name, parent);
  Layout::Place(go->GetComponent<ui::RectTransform>(), anchor, position, box);
  auto* label = go->AddComponent<ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = ui::TextAnchor::MiddleCenter;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

}  // namespace

void HouseAdOverlay::BuildAdvert(engine::World& world) {
  engine::GameObject* root =
      Layout::CreateCanvas("HouseAdvert", {1080, 1920}, 0, kAdvertSortingOrder);
  world.DontDestroyOnLoad(root);
  // The backdrop catches every touch: the game beneath is paused.
  engine::GameObject* backdrop = Layout::CreateUIObject("HouseAdBackdrop", root);
  Layout::Stretch(backdrop->GetComponent<ui::RectTransform>());
  backdrop->AddComponent<ui::Image>()->color = Color::Bytes(24, 20, 18);
  // Read once, when the canvas is built: this line of text then stays, while the countdown is
  // rewritten in each Tick.
  bool rewarded = ads_->showingKind() == AdKind::Rewarded;
  AddText(backdrop, "HouseAdLabel", "ADVERTISEMENT", 48, {0.5f, 0.9f}, {0, 0}, {900, 80},
          Color::Bytes(255, 196, 120));
  AddText(backdrop, "HouseAdTitle", "Ember Grill", 110, {0.5f, 0.6f}, {0, 0}, {1000, 160},
          Color::White());
  AddText(backdrop, "HouseAdLine", rewarded ? "Watch to the end for your reward" : "A house advert",
          44, {0.5f, 0.52f}, {0, 0}, {1000, 80}, Color::Bytes(220, 220, 220));
  countdown_ = AddText(backdrop, "HouseAdCountdown", "", 64, {0.5f, 0.35f}, {0, 0}, {900, 100},
                       Color::White());
  engine::GameObject* close = Layout::CreateUIObject("HouseAdClose", backdrop);
  Layout::Place(close->GetComponent<ui::RectTransform>(), {1, 1}, {-90, -90}, {120, 120});
  close->AddComponent<ui::Image>()->color = Color::Bytes(255, 255, 255, 220);
  // The listener holds the provider pointer and not the overlay, so the provider must outlive the
  // button.
  HouseAds* ads = ads_;
  close->AddComponent<ui::Button>()->onClick.AddListener([ads] { ads->CloseShowing(); });
  AddText(close, "HouseAdCloseLabel", "X", 64, {0.5f, 0.5f}, {0, 0}, {120, 120},
          Color::Bytes(40, 40, 40));
  advert_ = root;
}

void HouseAdOverlay::BuildBanner(engine::World& world) {
  // One step below the advert, at 29999, so a full-screen advert covers the banner.
  engine::GameObject* root =
      Layout::CreateCanvas("HouseAdBanner", {1080, 1920}, 0, kAdvertSortingOrder - 1);
  world.DontDestroyOnLoad(root);
  engine::GameObject* strip = Layout::CreateUIObject("HouseAdBannerStrip", root);
  Layout::Place(strip->GetComponent<ui::RectTransform>(), {0.5f, 0}, {0, 0}, {1080, 100},
                Vector2(0.5f, 0));
  auto* image = strip->AddComponent<ui::Image>();
  image->color = Color::Black();
  image->raycastTarget = false;  // a placeholder: touches reach the game beneath
  AddText(strip, "HouseAdBannerLabel", "Advertisement - Ember Grill", 36, {0.5f, 0.5f}, {0, 0},
          {1000, 100}, Color::Bytes(200, 200, 200));
  banner_ = root;
}

// The back action comes first, so an advert it closes also loses its canvas in the same Tick
// instead of one frame later.
void HouseAdOverlay::Tick(engine::World& world) {
  if (!ads_) return;
  // The back action closes an advert, as on a phone.
  if (ads_->showing() && world.input().backPressed()) ads_->CloseShowing();
  if (ads_->showing() && !advert_) BuildAdvert(world);
  if (!ads_->showing() && advert_) {
    world.Destroy(advert_.get());
    advert_ = nullptr;
  }
  if (countdown_) {
    double left = ads_->secondsLeft();
    bool rewarded = ads_->showingKind() == AdKind::Rewarded;
    // Rounding up makes 4.2 seconds read 5 and 0.1 read 1, so the number never shows 0. At zero a
    // rewarded advert announces the reward and an interstitial goes blank, which stays visible
    // when autoClose is off.
    countdown_->text = left > 0 ? engine::Str(static_cast<int>(std::ceil(left)))
                                : (rewarded ? std::string("Reward earned") : std::string(""));
  }
  if (ads_->bannerShown() && !banner_) BuildBanner(world);
  if (!ads_->bannerShown() && banner_) {
    world.Destroy(banner_.get());
    banner_ = nullptr;
  }
}

}  // namespace services
