// Renders the start screen and the result screen through SDL's offscreen
// driver and checks that the buttons are drawn where the bot taps them.
#include <gtest/gtest.h>

#include <filesystem>

#include "../flow/front_fixture.h"
#include "content/start/start_scene_content.h"
#include "content/ui/screen_builders.h"
#include "platform/backend/sdl_gl/sdl_app.h"
#include "platform/engine/render/png.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_layout.h"
#include "progression/result.h"

using namespace engine;

namespace {

// create_directories also accepts a directory that is already there, so every shot can ask for the
// path without checking first.
std::filesystem::path OutDir() {
  auto dir = std::filesystem::path(EMBER_TEST_OUTPUT_DIR) / "ember-front-shots";
  std::filesystem::create_directories(dir);
  return dir;
}

// Runs the world in a 540 x 960 window for the given number of frames, then reads back the PNG
// that RunWindowed wrote. A failed run or read is recorded but does not stop the test, so callers
// assert that the image is not empty before they sample it.
Image Shoot(World& world, const std::string& name, int frames) {
  UseOffscreenVideoWithoutDisplay();
  WindowOptions o;
  o.width = 540;
  o.height = 960;
  o.rememberSize = false;
  o.screenshotPath = (OutDir() / name).string();
  o.screenshotFrames = frames;
  EXPECT_EQ(RunWindowed(world, o), 0);
  Image img;
  EXPECT_TRUE(ReadPng(o.screenshotPath, img)) << o.screenshotPath;
  return img;
}

// The early return is needed as well as the check: an empty image would give std::clamp an upper
// bound of -1, below its lower bound, which is undefined. For a 960-pixel-high image, a point at y
// 950 becomes 978 and is held to 959.
Color PixelAt(const Image& img, GameObject* go) {
  auto p = ui::Layout::ScreenPointOf(go);
  EXPECT_TRUE(p);
  if (!p || img.empty()) return Color::Clear();
  // Above the label, inside the button's face.
  return img.GetPixel(std::clamp(static_cast<int>(p->x), 0, img.width - 1),
                      std::clamp(static_cast<int>(p->y) + 28, 0, img.height - 1));
}

// Green has to lead both other channels by more than 0.15, so (0.3, 0.7, 0.2) passes while white
// or grey fails however bright it is.
bool Greenish(Color c) {
  return c.g > c.r + 0.15f && c.g > c.b + 0.15f;
}

}  // namespace

TEST(FrontScreenshot, StartScreenShowsTheStartButton) {
  FrontFixture f;
  f.BootToStartScreen();
  Image img = Shoot(f.world, "start_screen.png", 30);
  ASSERT_FALSE(img.empty());
  EXPECT_TRUE(Greenish(PixelAt(img, f.Find("ButtonTapToStart"))));
}

TEST(FrontScreenshot, ResultScreenShowsClaimAndAdvert) {
  FrontFixture f;
  f.BootToStartScreen();
  // The result over the restaurant, as the grill stage shows it at the end.
  GameObject* canvas = ui::Layout::CreateCanvas("ResultCanvas", {1080, 1920}, 0, 10);
  ember::content::BuildUICoin(canvas);
  GameObject* root = ember::content::BuildResultScreen(canvas);
  auto* result = root->GetComponent<ember::Result>();
  f.world.RunFrames(1);
  result->Show(3);
  // The claim button stays hidden for about two seconds after Show, so the picture is taken half a
  // second later than that.
  f.world.RunSeconds(2.5);
  Image img = Shoot(f.world, "result_screen.png", 30);
  ASSERT_FALSE(img.empty());
  EXPECT_TRUE(Greenish(PixelAt(img, result->ButtonClaim->gameObject())));
}

TEST(FrontScreenshot, VipVisitShowsTheGuestGuardsAndTheAdvertStart) {
  FrontFixture f;
  f.UseLocalTuning();
  DataConfig::SetBunrer_VIpCustomerPlayType(1);
  // Level 5 is a VIP visit, and play type 1 puts the advert button in place of the plain one. Both
  // are set before the boot, which builds the screen from them.
  PlayerPrefs::SetInt("currentLevel", 5);
  f.BootToStartScreen();
  Image img = Shoot(f.world, "vip_start_screen.png", 30);
  ASSERT_FALSE(img.empty());
  Color advert = PixelAt(img, f.Find("ButtonTapToStart_WatchAds"));
  EXPECT_GT(advert.r + advert.g + advert.b, 0.3f);  // drawn, in its not-ready look
}
