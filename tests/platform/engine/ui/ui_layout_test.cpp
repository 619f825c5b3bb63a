#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/ui.h"

using namespace engine;
using namespace engine::ui;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

TEST(CanvasScaler, ScaleFactorBlendsWidthAndHeightLogarithmically) {
  World world;
  auto* scaler = GameObject::Create("c")->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  struct Case {
    Vector2 screen;
    float match;
    float expected;
  };
  const Case cases[] = {
      {{540, 960}, 0, 0.5f},       // the default portrait screen: half the reference
      {{1080, 1920}, 0.5f, 1.0f},  // the reference itself
      {{1080, 1080}, 0, 1.0f},     // square, matching the width
      {{1080, 1080}, 1, 0.5625f},  // square, matching the height
      {{2160, 960}, 0.5f, 1.0f},   // twice as wide, half as high: the blend cancels out
  };
  for (const Case& c : cases) {
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.expected, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler->constantScaleFactor = 2;
  EXPECT_EQ(scaler->ScaleFactorFor({540, 960}), 2.0f);
}

TEST(RectTransform, TransformPositionIsTheScreenPointOfTheLaidOutPivot) {
  World world;
  GameObject* canvas = Layout::CreateCanvas("Canvas", {1080, 1920});
  GameObject* panel = Layout::CreateUIObject("Panel", canvas);
  Layout::Stretch(panel->GetComponent<RectTransform>(), {40, 0}, {40, 0});
  GameObject* badge = Layout::CreateUIObject("Badge", panel);
  auto* rt = badge->GetComponent<RectTransform>();
  Layout::Place(rt, {0, 0}, {100, 200}, {200, 100});

  // 1080-unit canvas on a 540-pixel screen: half a pixel per unit; the panel is inset 40 units.
  ExpectRect(Layout::ScreenRect(rt), 20 + 50, 100, 100, 50);
  Layout::Refresh();
  EXPECT_NEAR(badge->transform().position().x, 70, 1e-3f);
  EXPECT_NEAR(badge->transform().position().y, 100, 1e-3f);

  // A bigger screen re-lays out everything at the next layout.
  world.screen() = {1080, 1920, 160};
  world.StepFixed();
  EXPECT_NEAR(badge->transform().position().x, 140, 1e-3f);
  ExpectRect(Layout::ScreenRect(rt), 140, 200, 200, 100);

  // Moving the Transform (as a tween does) is read back into the layout.
  badge->transform().SetPosition({540, 960, 0});
  EXPECT_NEAR(rt->anchoredPosition().x, 540 - 40, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 960, 1e-3f);
  world.StepFixed();
  EXPECT_NEAR(badge->transform().position().x, 540, 1e-3f);

  // Scale of an element scales its screen rect about its pivot.
  badge->transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(Layout::ScreenRect(rt), 540, 960, 100, 50);
}

TEST(RectTransform, SizeFollowsStretchedAnchorsAndSetSizeKeepsThem) {
  World world;
  GameObject* canvas = Layout::CreateCanvas("Canvas", {540, 960});
  GameObject* bar = Layout::CreateUIObject("Bar", canvas);
  auto* rt = bar->GetComponent<RectTransform>();
  rt->SetAnchors({0, 0.5f}, {1, 0.5f});
  rt->SetSizeDelta({-40, 30});
  EXPECT_NEAR(rt->rect().width, 500, 1e-3f);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_NEAR(rt->rect().width, 300, 1e-3f);
  EXPECT_NEAR(rt->sizeDelta().x, -240, 1e-3f);
  EXPECT_EQ(rt->anchorMax(), Vector2(1, 0.5f));
}

TEST(UIImage, FillAmountIsClampedAndNativeSizeUsesTheSprite) {
  World world;
  GameObject* canvas = Layout::CreateCanvas("Canvas", {1080, 1920});
  auto* image = Layout::CreateUIObject("Bar", canvas)->AddComponent<ui::Image>();
  image->SetFillAmount(1.5f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  image->SetFillAmount(-0.2f);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  auto sprite = std::make_shared<Sprite>();
  sprite->image.Resize(64, 32);
  image->sprite = sprite;
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->size(), Vector2(64, 32));
  image->rectTransform()->SetSizeDelta({100, 100});
  image->preserveAspect = true;
  ExpectRect(image->DrawRect(), -50, -25, 100, 50);
}

TEST(RectTransform, CameraCanvasProjectsWhereAnOverlayWouldDraw) {
  World world;
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->SetTag("MainCamera");
  auto* cam = camObject->AddComponent<Camera>();
  camObject->transform().SetPosition({3, 2, -5});
  camObject->transform().SetEulerAngles({10, 20, 0});
  GameObject* canvasObject = Layout::CreateCanvas("Canvas", {1080, 1920});
  auto* canvas = canvasObject->GetComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 10;
  GameObject* badge = Layout::CreateUIObject("Badge", canvasObject);
  Layout::Place(badge->GetComponent<RectTransform>(), {0, 0}, {100, 200}, {200, 100});
  ExpectRect(Layout::ScreenRect(badge->GetComponent<RectTransform>()), 50, 100, 100, 50);
  // In the world it sits on the plane 10 units in front of the camera.
  Vector3 seen = cam->WorldToScreenPoint(badge->transform().position());
  EXPECT_NEAR(seen.x, 50, 1e-2f);
  EXPECT_NEAR(seen.z, 10, 1e-3f);
  auto point = Layout::ScreenPointOf(badge);
  ASSERT_TRUE(point.has_value());
  EXPECT_NEAR(point->x, 100, 1e-2f);
}

TEST(CanvasGroup, AlphaMultipliesDownToTheGraphicUntilAGroupIgnoresItsParents) {
  World world;
  GameObject* canvas = Layout::CreateCanvas("Canvas", {540, 960});
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* panel = Layout::CreateUIObject("Panel", canvas);
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  auto* image = Layout::CreateUIObject("Icon", panel)->AddComponent<ui::Image>();
  image->color = Color(1, 1, 1, 0.8f);
  EXPECT_NEAR(image->DrawColor().a, 0.2f, 1e-6f);
  group->ignoreParentGroups = true;
  EXPECT_NEAR(image->DrawColor().a, 0.4f, 1e-6f);
  group->SetEnabled(false);  // a disabled group counts for nothing
  EXPECT_NEAR(image->DrawColor().a, 0.4f, 1e-6f);
}

// A layout pass remembers which objects carry a RectTransform or a Canvas; a
// component added, or an element moved to another parent, must show at the next pass.
TEST(CanvasSystem, LayoutFollowsAddedComponentsAndNewParents) {
  World world;
  GameObject* canvas = Layout::CreateCanvas("Canvas", {1080, 1920});
  GameObject* wide = Layout::CreateUIObject("Wide", canvas);
  Layout::Place(wide->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0}, {200, 100});
  GameObject* plain = GameObject::Create("Plain", canvas);  // no RectTransform yet
  GameObject* corner = Layout::CreateUIObject("Corner", plain);
  Layout::Place(corner->GetComponent<RectTransform>(), {1, 1}, {0, 0}, {10, 10});
  Layout::Refresh();
  EXPECT_EQ(corner->transform().localPosition(), Vector3(0, 0, 0));  // under no rect

  Layout::Require(plain)->SetSizeDelta({100, 100});
  Layout::Refresh();
  EXPECT_EQ(corner->transform().localPosition(), Vector3(50, 50, 0));  // the new rect's corner

  corner->transform().SetParent(&wide->transform(), false);
  Layout::Refresh();
  EXPECT_EQ(corner->transform().localPosition(), Vector3(100, 50, 0));  // the wide parent's
}

// A layout with nothing changed since the last does nothing; each kind of
// change in between must still reach the next one: a size alone (no transform
// moves), a scaler's field, the screen.
TEST(CanvasSystem, RepeatedLayoutsStillSeeSizesScalersAndTheScreen) {
  World world;
  world.screen().width = 1080;
  world.screen().height = 1920;
  GameObject* canvas = Layout::CreateCanvas("Canvas", {1080, 1920});
  GameObject* box = Layout::CreateUIObject("Box", canvas);
  auto* rect = box->GetComponent<RectTransform>();
  Layout::Place(rect, {0.5f, 0.5f}, {0, 0}, {200, 100});
  GameObject* corner = Layout::CreateUIObject("Corner", box);
  Layout::Place(corner->GetComponent<RectTransform>(), {1, 1}, {0, 0}, {10, 10});
  Layout::Refresh();
  Layout::Refresh();
  EXPECT_EQ(corner->transform().localPosition(), Vector3(100, 50, 0));

  rect->SetSizeDelta({400, 100});
  Layout::Refresh();
  EXPECT_EQ(corner->transform().localPosition(), Vector3(200, 50, 0));

  Canvas* root = canvas->GetComponent<Canvas>();
  const Rect& laidOut = canvas->GetComponent<RectTransform>()->laidOutRect();
  canvas->GetComponent<CanvasScaler>()->referenceResolution = {540, 960};
  Layout::Refresh();
  EXPECT_FLOAT_EQ(laidOut.width, 540);
  EXPECT_FLOAT_EQ(laidOut.height, 960);

  world.screen().width = 2160;
  Layout::Refresh();
  EXPECT_FLOAT_EQ(laidOut.width, root->canvasSize().x);
  EXPECT_FLOAT_EQ(laidOut.height, 480);
}

// Each canvas is laid out again only when something below it changed; a
// change on a quiet canvas must still reach it while another canvas animates
// (and draws layout stamps) every frame.
TEST(CanvasSystem, AQuietCanvasStillSeesItsChangesWhileAnotherAnimates) {
  World world;
  GameObject* busy = Layout::CreateCanvas("Busy", {1080, 1920});
  GameObject* spinner = Layout::CreateUIObject("Spinner", busy);
  GameObject* quiet = Layout::CreateCanvas("Quiet", {1080, 1920});
  GameObject* box = Layout::CreateUIObject("Box", quiet);
  Layout::Place(box->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0}, {200, 100});
  GameObject* corner = Layout::CreateUIObject("Corner", box);
  Layout::Place(corner->GetComponent<RectTransform>(), {1, 1}, {0, 0}, {10, 10});
  GameObject* plain = GameObject::Create("Plain", quiet);
  GameObject* visitor = Layout::CreateUIObject("Visitor", busy);
  Layout::Place(visitor->GetComponent<RectTransform>(), {1, 1}, {0, 0}, {10, 10});
  int frame = 0;
  auto animate = [&] {
    spinner->transform().SetLocalEulerAngles({0, 0, static_cast<float>(++frame)});
    Layout::Refresh();
  };
  animate();
  EXPECT_EQ(corner->transform().localPosition(), Vector3(100, 50, 0));

  box->GetComponent<RectTransform>()->SetSizeDelta({400, 100});  // a rect value
  animate();
  EXPECT_EQ(corner->transform().localPosition(), Vector3(200, 50, 0));

  corner->transform().SetLocalPosition({7, 7, 0});  // a laid-out pose moved by hand
  animate();
  animate();
  EXPECT_EQ(corner->transform().localPosition(), Vector3(7, 7, 0));

  visitor->transform().SetParent(&box->transform(), false);  // a new child
  animate();
  EXPECT_EQ(visitor->transform().localPosition(), Vector3(200, 50, 0));

  visitor->transform().SetParent(&plain->transform(), false);
  animate();
  EXPECT_EQ(visitor->transform().localPosition(), Vector3(0, 0, 0));  // under no rect
  Layout::Require(plain)->SetSizeDelta({100, 100});  // a component added, then sized
  animate();
  EXPECT_EQ(visitor->transform().localPosition(), Vector3(50, 50, 0));
}

// The draw list remembers each object's graphics; one added, or an object shown
// again, must be in the next list.
TEST(CanvasSystem, DrawListFollowsAddedGraphicsAndShownObjects) {
  World world;
  GameObject* canvas = Layout::CreateCanvas("Canvas", {1080, 1920});
  GameObject* a = Layout::CreateUIObject("A", canvas);
  GameObject* b = Layout::CreateUIObject("B", canvas);
  auto* imageA = a->AddComponent<engine::ui::Image>();
  auto drawn = [&] {
    std::vector<Graphic*> out;
    for (auto& group : world.GetSystem<CanvasSystem>().DrawList(world))
      out.insert(out.end(), group.graphics.begin(), group.graphics.end());
    return out;
  };
  EXPECT_EQ(drawn(), std::vector<Graphic*>{static_cast<Graphic*>(imageA)});
  auto* imageB = b->AddComponent<engine::ui::Image>();
  EXPECT_EQ(drawn(), (std::vector<Graphic*>{imageA, imageB}));
  a->SetActive(false);
  EXPECT_EQ(drawn(), std::vector<Graphic*>{static_cast<Graphic*>(imageB)});
  a->SetActive(true);
  EXPECT_EQ(drawn(), (std::vector<Graphic*>{imageA, imageB}));
}

// A world-space canvas is drawn among the meshes by the cameras that show its
// layer, also when no camera is tagged main; only a camera canvas without its
// camera falls back to the overlay.
TEST(CanvasSystem, WorldSpaceCanvasStaysInTheWorldWithoutAMainCamera) {
  World world;
  auto* inWorld = GameObject::Create("Sign")->AddComponent<Canvas>();
  inWorld->renderMode = engine::ui::RenderMode::WorldSpace;
  auto* onCamera = GameObject::Create("Hud")->AddComponent<Canvas>();
  onCamera->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
  for (Canvas* c : {inWorld, onCamera})
    Layout::CreateUIObject("Picture", c->gameObject())->AddComponent<engine::ui::Image>();
  for (auto& group : world.GetSystem<CanvasSystem>().DrawList(world))
    EXPECT_EQ(group.overlay, group.canvas == onCamera) << group.canvas->gameObject()->name();
}

// Which canvas is a root follows the tree: a canvas moved under another, a
// canvas added or destroyed between them, and one moved out again.
TEST(Canvas, RootFollowsReparentingAndCanvasesAddedOrRemovedAbove) {
  World world;
  GameObject* top = GameObject::Create("Top");
  Canvas* topCanvas = top->AddComponent<Canvas>();
  GameObject* middle = GameObject::Create("Middle");
  Canvas* nested = GameObject::Create("Nested", middle)->AddComponent<Canvas>();
  EXPECT_TRUE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), nested);

  middle->transform().SetParent(&top->transform());
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), topCanvas);

  Canvas* middleCanvas = middle->AddComponent<Canvas>();
  EXPECT_EQ(nested->rootCanvas(), topCanvas);
  DestroyImmediate(topCanvas);
  EXPECT_EQ(nested->rootCanvas(), middleCanvas);
  EXPECT_TRUE(middleCanvas->isRootCanvas());

  nested->transform().SetParent(nullptr);
  EXPECT_TRUE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), nested);
}
