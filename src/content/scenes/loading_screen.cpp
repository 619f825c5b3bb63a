/*
 * Draws the loading screen and moves its bar while the services start. Build creates the canvas,
 * title and bar, then attaches the component that Update runs on and hands it the fill image. The
 * bar follows elapsed time and one ready flag rather than measured work, and stops short of full.
 */
#include "content/scenes/loading_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/ui/ui.h"
#include "progression/canvas_resolution.h"
#include "services/third_party_sdk.h"

namespace content {
namespace {
namespace ui = engine::ui;
namespace Layout = engine::ui::Layout;
using engine::Color;
}  // namespace

// Eases from the floor towards 0.95. After one second the rise is about 0.78, giving 0.76 with
// services down and 0.85 with them up.
float LoadingScreen::Progress(float seconds, bool servicesUp) {
  float rise = 1.0f - std::exp(-seconds * 1.5f);
  float floor = servicesUp ? 0.5f : 0.1f;
  return std::min(0.95f, floor + (0.95f - floor) * rise);
}

void LoadingScreen::Update() {
  // Real time: the bar moves even while the game clock is held.
  elapsed_ += engine::Time::unscaledDeltaTime();
  // A missing SDK object counts as services not being up.
  bool up = ThirdPartySDK::instance && ThirdPartySDK::instance->isServicesInitialized;
  // Taking the larger value keeps the bar from sliding back if the ready flag drops.
  if (bar) bar->SetFillAmount(std::max(bar->fillAmount(), Progress(elapsed_, up)));
}

void LoadingScreen::Build() {
  engine::GameObject* canvas = Layout::CreateCanvas("LoadingCanvas", {1080, 1920});
  canvas->AddComponent<ember::CanvasResolution>();
  engine::GameObject* back = Layout::CreateUIObject("LoadingBackground", canvas);
  Layout::Stretch(back->GetComponent<ui::RectTransform>());
  back->AddComponent<ui::Image>()->color = Color::Bytes(58, 30, 22);

  engine::GameObject* title = Layout::CreateUIObject("LoadingTitle", back);
  Layout::Place(title->GetComponent<ui::RectTransform>(), {0.5f, 0.62f}, {0, 0}, {1000, 200});
  auto* text = title->AddComponent<ui::Text>();
  text->text = "Ember Grill";
  text->fontSize = 120;
  text->fontStyle = ui::FontStyle::Bold;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->color = Color::Bytes(255, 170, 70);

  engine::GameObject* frame = Layout::CreateUIObject("LoadingBarFrame", back);
  Layout::Place(frame->GetComponent<ui::RectTransform>(), {0.5f, 0.3f}, {0, 0}, {760, 56});
  frame->AddComponent<ui::Image>()->color = Color::Bytes(30, 16, 12);
  engine::GameObject* fill = Layout::CreateUIObject("LoadingBar", frame);
  Layout::Stretch(fill->GetComponent<ui::RectTransform>(), {6, 6}, {6, 6});
  auto* image = fill->AddComponent<ui::Image>();
  image->color = Color::Bytes(255, 140, 40);
  image->type = ui::Image::Type::Filled;
  image->fillMethod = ui::Image::FillMethod::Horizontal;
  image->fillOrigin = ui::Image::OriginLeft;
  // Starts at 0.1, the value for zero seconds, so the first update continues without a jump.
  image->SetFillAmount(Progress(0, false));

  auto* screen = canvas->AddComponent<LoadingScreen>();
  screen->bar = image;
}

}  // namespace content
