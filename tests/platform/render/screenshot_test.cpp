// Renders small scenes through SDL's offscreen driver and checks the pixels
// where each thing must be.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/sdl_gl/sdl_app.h"
#include "platform/engine/fx/fx.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/png.h"
#include "platform/engine/render/vector_canvas.h"
#include "platform/engine/ui/ui.h"
#include "render_scene.h"

using namespace engine;
using namespace render_test;

namespace {

// Creating a directory that already exists is no error, so each caller can simply ask for the
// path. File names must differ between pictures, or one replaces another.
std::filesystem::path OutDir() {
  auto dir = std::filesystem::path(EMBER_TEST_OUTPUT_DIR) / "ember-render-tests";
  std::filesystem::create_directories(dir);
  return dir;
}

// Takes the result of WorldToScreenPoint directly and ignores its depth. Row 0 is the bottom of
// the picture. A point outside is moved to the nearest edge pixel, so x = 600 in a 540-wide
// picture reads column 539 instead of failing.
Color At(const Image& img, Vector3 screen) {
  return img.GetPixel(std::clamp(static_cast<int>(screen.x), 0, img.width - 1),
                      std::clamp(static_cast<int>(screen.y), 0, img.height - 1));
}

// Renders `frames` frames in a window of the given size and returns the last
// frame's picture; `perFrame` may change the scene between frames.
Image Render(World& world, int width, int height, int frames, const std::string& name,
             std::function<bool(World&)> perFrame = {}, bool frameStats = false) {
  WindowOptions o;
  o.showFrameStats = frameStats;
  o.width = width;
  o.height = height;
  // Keeps the size given here in force, since the tests work out pixels from it.
  o.rememberSize = false;
  o.screenshotPath = (OutDir() / name).string();
  o.screenshotFrames = frames;
  // EXPECT, because gtest's ASSERT macros only work in functions that return void. A failure is
  // recorded and the caller carries on with whatever is in `img`.
  EXPECT_EQ(RunWindowed(world, o, std::move(perFrame)), 0);
  Image img;
  EXPECT_TRUE(ReadPng(o.screenshotPath, img)) << o.screenshotPath;
  return img;
}

}  // namespace

TEST(RenderScreenshot, LitBoxAndChangingTextureLandWhereTheCameraSaysTheyAre) {
  World world;
  Camera* cam = AddCamera({0, 1, -8});
  AddKeyLight({50, -30, 0});
  auto red = std::make_shared<Material>("Red", ShaderKind::Lit, Color(0.9f, 0.15f, 0.1f));
  AddMesh("Box", Box({1.5f, 1.5f, 1.5f}), red, {-1.2f, 1, 0}, {20, 35, 0});
  auto tex = SolidTexture(Color(0, 1, 0));
  auto quadMat = std::make_shared<Material>("Quad", ShaderKind::Unlit);
  quadMat->SetTexture("_MainTex", tex);
  GameObject* quad = AddMesh("Quad", Quad(1.5f, 1.5f), quadMat, {1.4f, 1, 0});

  // The texture is green for the first frame and magenta from the second on.
  int frame = 0;
  Image first;
  // Sets up the run itself instead of calling Render, which yields one picture; here both frames
  // are saved, each under the path screenshotAt picks.
  WindowOptions o;
  o.width = 540;
  o.height = 960;
  o.rememberSize = false;
  o.maxFrames = 2;
  std::string firstPath = (OutDir() / "texture_frame1.png").string();
  std::string secondPath = (OutDir() / "texture_frame2.png").string();
  o.screenshotAt = [&](World& w) { return w.time().frameCount == 1 ? firstPath : secondPath; };
  ASSERT_EQ(RunWindowed(world, o,
                        [&](World&) {
                          // True on the second call only, when `frame` is 1 before the increment.
                          // The same texture object is repainted, so magenta shows up only if its
                          // changed pixels reach the renderer again.
                          if (frame++ == 1) tex->image.Fill(Color(1, 0, 1));
                          return true;
                        }),
            0);
  Image a, b;
  ASSERT_TRUE(ReadPng(firstPath, a));
  ASSERT_TRUE(ReadPng(secondPath, b));
  ASSERT_EQ(a.width, 540);
  ASSERT_EQ(a.height, 960);

  Vector3 quadCentre = cam->WorldToScreenPoint(quad->transform().position());
  Color q1 = At(a, quadCentre), q2 = At(b, quadCentre);
  // Green and magenta are opposite in all three channels, so a stale texture cannot pass for the
  // new one.
  EXPECT_GT(q1.g, 0.9f);
  EXPECT_LT(q1.r, 0.1f);
  EXPECT_GT(q2.r, 0.9f);
  EXPECT_GT(q2.b, 0.9f);
  EXPECT_LT(q2.g, 0.1f);

  // The box is red (lit, so darker or lighter, but red dominates) at its centre.
  Vector3 boxCentre = cam->WorldToScreenPoint({-1.2f, 1, 0});
  Color box = At(b, boxCentre);
  EXPECT_GT(box.r, 0.3f);
  // Shading changes brightness, so the ratio is tested instead of a value. The material's red is 6
  // times its green and 9 times its blue; 2.5 leaves room for the light.
  EXPECT_GT(box.r, box.g * 2.5f);
  EXPECT_GT(box.r, box.b * 2.5f);

  // Far from both is the camera's background.
  Color bg = b.GetPixel(20, 20);
  EXPECT_NEAR(bg.r, 30 / 255.0f, 0.02f);
  EXPECT_NEAR(bg.b, 60 / 255.0f, 0.02f);
}

TEST(RenderScreenshot, WideWindowIsPillarboxedAndTheWorldSeesTheGameViewport) {
  World world;
  Camera* cam = AddCamera({0, 0, -10}, Color(1, 1, 1));
  auto blue = std::make_shared<Material>("Blue", ShaderKind::Unlit, Color(0, 0, 1));
  // A quad at the right edge of the game view: it must be inside the picture.
  AddMesh("Edge", Quad(0.5f, 0.5f), blue, {0, 0, 0});
  // The view may be at most three quarters as wide as it is high: 960 * 3/4 = 720, leaving 280 of
  // the window's 1280 pixels each side. The saved picture holds the game view without those bars.
  Image img = Render(world, 1280, 960, 2, "pillarbox.png", {}, true);
  EXPECT_EQ(world.screen().width, 720);
  EXPECT_EQ(world.screen().height, 960);
  ASSERT_EQ(img.width, 720);
  ASSERT_EQ(img.height, 960);
  // Projected after the run, since the run is what gives world.screen() its 720x960 size.
  Color centre = At(img, cam->WorldToScreenPoint({0, 0, 0}));
  EXPECT_LT(centre.r, 0.1f);
  EXPECT_GT(centre.b, 0.9f);
  Color corner = img.GetPixel(2, 2);
  EXPECT_GT(corner.r, 0.95f);
  // The frame statistics sit in a dark box in the top left corner of the game view.
  Color box = img.GetPixel(9, img.height - 9);
  EXPECT_LT(box.r, 0.6f);
  // The lower bound shows that the box is see-through: some of the white background still comes
  // through it.
  EXPECT_GT(box.r, 0.2f);
}

TEST(RenderScreenshot, OverlayImageAndTextDrawWhereTheirRectsAre) {
  World world;
  AddCamera({0, 0, -10}, Color(0.1f, 0.1f, 0.1f));
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<ui::Canvas>();
  auto* scaler = canvasGo->AddComponent<ui::CanvasScaler>();
  // Equal to the window size below, so one canvas unit is one pixel and the offsets used on the
  // corners can be read as canvas units.
  scaler->referenceResolution = {540, 960};

  // A yellow star on a white rounded card, drawn at start-up like content does.
  VectorCanvas art(128, 128);
  // The card goes first because later shapes cover earlier ones.
  art.FillRoundedRect({0, 0}, {128, 128}, 24, Color(1, 1, 1));
  art.FillStar({64, 64}, 5, 56, 24, Color(1, 0.8f, 0));
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "star";
  sprite->image = art.TakeImage();
  GameObject* imgGo = GameObject::Create("Star", canvasGo);
  auto* img = imgGo->AddComponent<ui::Image>();
  img->sprite = sprite;
  // The object was created without a RectTransform; adding the Image brings one, so this lookup
  // has to come after it. The same goes for the Text below.
  auto* imgRect = imgGo->GetComponent<ui::RectTransform>();
  imgRect->SetAnchoredPosition({-120, 200});
  imgRect->SetSizeDelta({200, 200});

  GameObject* textGo = GameObject::Create("Label", canvasGo);
  auto* text = textGo->AddComponent<ui::Text>();
  text->text = "Hello \xE2\x99\xA5";  // with the heart
  text->fontSize = 48;
  text->color = Color(0.2f, 0.9f, 1);
  text->alignment = ui::TextAnchor::MiddleCenter;
  textGo->AddComponent<ui::Outline>()->effectColor = Color(0, 0, 0, 1);
  auto* textRect = textGo->GetComponent<ui::RectTransform>();
  textRect->SetAnchoredPosition({0, -200});
  textRect->SetSizeDelta({400, 80});

  Image shot = Render(world, 540, 960, 2, "ui_overlay.png");
  ASSERT_EQ(shot.width, 540);

  // The star's centre is yellow, the card's corner area white, outside the card the background.
  auto corners = img->ScreenCorners();
  // Corners 0 and 2 lie diagonally opposite, lower left and upper right, so their average is the
  // middle.
  Vector2 centre = (corners[0] + corners[2]) * 0.5f;
  Color star = shot.GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(star.r, 0.9f);
  EXPECT_GT(star.g, 0.7f);
  EXPECT_LT(star.b, 0.2f);
  // The art is enlarged 200/128 times, making the 24-unit rounding 37.5 pixels; 40 pixels up is
  // clear of it. In art units the point is (12.8, 25.6), 64 from the centre, and the star reaches
  // only 56.
  Color card =
      shot.GetPixel(static_cast<int>(corners[0].x + 20), static_cast<int>(corners[0].y + 40));
  EXPECT_GT(card.b, 0.9f);
  Color outside = shot.GetPixel(static_cast<int>(corners[0].x - 10), static_cast<int>(centre.y));
  EXPECT_LT(outside.r, 0.2f);

  // The text's box holds cyan glyph pixels and black outline pixels; above it nothing.
  auto box = text->ScreenCorners();
  int cyan = 0, black = 0, stray = 0;
  for (int y = static_cast<int>(box[0].y); y < static_cast<int>(box[2].y); ++y)
    for (int x = static_cast<int>(box[0].x); x < static_cast<int>(box[2].x); ++x) {
      Color c = shot.GetPixel(x, y);
      if (c.b > 0.85f && c.g > 0.75f && c.r < 0.35f) ++cyan;
      // The background sums to 0.3, so it cannot be counted as outline. Blended edge pixels may
      // fit neither test, which is why only minimum counts are checked.
      if (c.r + c.g + c.b < 0.1f) ++black;
    }
  for (int x = static_cast<int>(box[0].x); x < static_cast<int>(box[2].x); ++x) {
    // Rows grow upwards, so this scans 30 pixels above the top edge of the box.
    Color c = shot.GetPixel(x, static_cast<int>(box[2].y) + 30);
    if (c.b > 0.5f) ++stray;
  }
  EXPECT_GT(cyan, 300);
  EXPECT_GT(black, 100);
  EXPECT_EQ(stray, 0);
}

TEST(RenderScreenshot, ParticlesAndLinesFaceTheCamera) {
  World world;
  Camera* cam = AddCamera({0, 0, -10}, Color(0, 0, 0));
  GameObject* fx = GameObject::Create("Spark");
  auto* ps = fx->AddComponent<ParticleSystem>();
  // With automatic play, emission and shape all off, Emit(1) gives the only particle. Zero speed
  // and a long lifetime hold it at the origin while the frames are drawn.
  ps->main.playOnAwake = false;
  ps->main.startSpeed = 0;
  ps->main.startSize = 2;
  ps->main.startLifetime = 100;
  ps->main.startColor = ParticleColor(Color(1, 0.5f, 0));
  ps->emission.enabled = false;
  ps->shape.enabled = false;
  ps->Emit(1);
  // Additive drawing over the black background leaves the particle's own colour, so the centre can
  // be compared with (1, 0.5, 0).
  fx->AddComponent<ParticleSystemRenderer>()->blendMode = ParticleBlendMode::Additive;

  GameObject* lineGo = GameObject::Create("Line");
  auto* line = lineGo->AddComponent<LineRenderer>();
  // At width 0.3 the line covers y from 1.85 to 2.15; the sample at 2.5 is therefore clear of it.
  line->SetPositions({{-3, 2, 0}, {3, 2, 0}});
  line->SetWidth(0.3f, 0.3f);
  line->SetColors(Color(0, 1, 0), Color(0, 1, 0));

  Image shot = Render(world, 540, 960, 2, "effects.png");
  Color spark = At(shot, cam->WorldToScreenPoint({0, 0, 0}));
  EXPECT_GT(spark.r, 0.9f);
  EXPECT_NEAR(spark.g, 0.5f, 0.1f);
  // The soft dot fades out towards its rim.
  Color rim = At(shot, cam->WorldToScreenPoint({0.9f, 0, 0}));
  EXPECT_LT(rim.r, spark.r * 0.5f);
  Color lineMid = At(shot, cam->WorldToScreenPoint({1, 2, 0}));
  EXPECT_GT(lineMid.g, 0.9f);
  EXPECT_LT(lineMid.r, 0.1f);
  Color offLine = At(shot, cam->WorldToScreenPoint({1, 2.5f, 0}));
  EXPECT_LT(offLine.g, 0.1f);
}

TEST(RenderScreenshot, PaintLayersDirtAndLiquidShowWhereTheyArePainted) {
  World world;
  Camera* cam = AddCamera({0, 0, -10}, Color(0, 0, 0));
  // Without perspective, depth does not shift where a point lands, so the sample points follow
  // directly from the x and y of each shape.
  cam->orthographic = true;
  cam->orthographicSize = 4;
  // White ambient and no lights: lit kinds show their albedo exactly.
  RenderSettings::Current().ambientLight = Color(1, 1, 1);

  // Left half cooked, a burnt spot in the top-right quarter.
  auto half = [](bool left, bool top) {
    // Starts fully clear and paints whole texels white. No repeat and point filtering keep the
    // halves sharp, with no blending across the middle or from the opposite edge.
    auto t = SolidTexture(Color::Clear(), 8);
    t->repeat = false;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if ((left && x < 4) || (top && x >= 4 && y >= 4))
          t->image.SetPixel(x, y, Color(1, 1, 1, 1));
    t->filterPoint = true;
    return t;
  };
  auto food = std::make_shared<Material>("Food", ShaderKind::PaintedFood, Color(1, 0.6f, 0.6f));
  food->SetTexture("_CookedTex", half(true, false));
  food->SetTexture("_BurntTex", half(false, true));
  food->SetColor("_CookedColor", Color(0.6f, 0.4f, 0.2f));
  food->SetColor("_BurntColor", Color(0.1f, 0.1f, 0.1f));
  AddMesh("Food", Quad(2, 2), food, {-1.1f, 2, 0});

  auto dish = std::make_shared<Material>("Dish", ShaderKind::DirtFade, Color(1, 1, 1));
  dish->SetTexture("_BaseTex", SolidTexture(Color(0.5f, 0.3f, 0.1f)));
  dish->SetTexture("_PaintTex", half(true, false));  // the left half washed
  AddMesh("Dish", Quad(2, 2), dish, {1.1f, 2, 0});

  auto water = std::make_shared<Material>("Water", ShaderKind::Liquid, Color(0.1f, 0.3f, 1));
  // The box spans y from -3 to -1, so half full puts the level at -2, between the two points
  // sampled later.
  water->SetFloat("_FillAmount", 0.5f);
  AddMesh("Glass", Box({2, 2, 2}), water, {0, -2, 0});

  Image shot = Render(world, 540, 960, 1, "materials.png");
  auto px = [&](Vector3 p) { return At(shot, cam->WorldToScreenPoint(p)); };
  // The food spans x from -2.1 to -0.1 and y from 1 to 3. For instance (-0.6, 1.5) is three
  // quarters across and a quarter up, texel (6, 2), which neither layer paints, so the raw colour
  // shows.
  Color raw = px({-0.6f, 1.5f, 0}), cooked = px({-1.6f, 2, 0}), burnt = px({-0.6f, 2.5f, 0});
  EXPECT_NEAR(raw.r, 1.0f, 0.02f);
  EXPECT_NEAR(raw.g, 0.6f, 0.02f);
  EXPECT_NEAR(cooked.r, 0.6f, 0.02f);
  EXPECT_NEAR(cooked.b, 0.2f, 0.02f);
  EXPECT_NEAR(burnt.r, 0.1f, 0.02f);
  // The dish spans x from 0.1 to 2.1: 0.6 falls in the painted left half, where the dish's white
  // shows, and 1.6 in the unpainted half, where the dirt stays.
  Color washed = px({0.6f, 2, 0}), dirty = px({1.6f, 2, 0});
  EXPECT_GT(washed.b, 0.97f);
  EXPECT_NEAR(dirty.r, 0.5f, 0.02f);
  EXPECT_NEAR(dirty.b, 0.1f, 0.02f);
  Color below = px({0, -2.5f, 0}), above = px({0, -1.5f, 0});
  EXPECT_NEAR(below.b, 1.0f, 0.02f);
  // Above the level nothing of the liquid is drawn, leaving the black background.
  EXPECT_LT(above.b, 0.05f);

  // "_AlphaTex" 0 shows the whole dish clean.
  dish->SetFloat("_AlphaTex", 0);
  // The same world is rendered a second time with only this value changed, and the point read is
  // the one that was dirty before.
  Image clean = Render(world, 540, 960, 1, "materials_clean.png");
  EXPECT_GT(At(clean, cam->WorldToScreenPoint({1.6f, 2, 0})).b, 0.97f);
}

TEST(RenderScreenshot, LiquidSeenFromAboveShowsItsLevelSurface) {
  World world;
  Camera* cam = AddCamera({0, 4, -4}, Color(0, 0, 0));
  // Looks down at 45 degrees, steep enough to see over the near rim onto the level and still catch
  // the wall below it.
  cam->transform().LookAt({0, 0, 0});
  RenderSettings::Current().ambientLight = Color(1, 1, 1);
  auto water = std::make_shared<Material>("Water", ShaderKind::Liquid, Color(0, 0, 1));
  water->SetFloat("_FillAmount", 0.5f);
  // Yellow and blue share no channel, so each reading tells clearly whether the surface or the
  // wall was drawn there.
  water->SetColor("_SurfaceColor", Color(1, 1, 0));
  AddMesh("Glass", std::make_shared<Mesh>(Meshes::Cylinder(1, 2, 24)), water, {0, 0, 0});

  Image shot = Render(world, 540, 960, 1, "liquid.png");
  Color top = At(shot, cam->WorldToScreenPoint({0, 0, 0}));  // the level, in the glass's middle
  Color side = At(shot, cam->WorldToScreenPoint({0, -0.7f, -1}));  // the near wall, low down
  EXPECT_GT(top.r, 0.9f);
  EXPECT_GT(top.g, 0.9f);
  EXPECT_LT(top.b, 0.1f);
  EXPECT_GT(side.b, 0.9f);
  EXPECT_LT(side.r, 0.1f);
}
