#include "platform/engine/render/vector_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/render/png.h"

using namespace engine;

namespace {
float Alpha(const Image& img, int x, int y) {
  return img.GetPixel(x, y).a;
}
}  // namespace

TEST(VectorCanvas, ShapesCoverTheirInsideOnlyWithSmoothEdges) {
  VectorCanvas c(200, 120);
  c.FillRoundedRect({10, 10}, {90, 60}, 15, Color(1, 1, 1));
  c.FillCircle({150, 40}, 25.4f, Color(1, 0.8f, 0));
  c.FillStar({50, 95}, 5, 20, 9, Color(1, 0.85f, 0.1f));
  c.FillRing({150, 95}, 20, 12, Color(0.2f, 0.6f, 1));
  const Image& img = c.image();

  // Inside, outside, and the rounded corner left clear.
  EXPECT_FLOAT_EQ(Alpha(img, 50, 35), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(img, 5, 5), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(img, 11, 11), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(img, 150, 40), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(img, 150, 95), 0.0f);  // the ring's hole
  EXPECT_FLOAT_EQ(Alpha(img, 150, 79), 1.0f);  // on the band
  EXPECT_FLOAT_EQ(Alpha(img, 50, 95), 1.0f);   // star centre
  EXPECT_FLOAT_EQ(Alpha(img, 50, 108), 1.0f);  // below its top tip
  EXPECT_FLOAT_EQ(Alpha(img, 30, 110), 0.0f);  // between two tips

  // An edge pixel is partly covered: anti-aliased, not a hard step.
  bool partial = false;
  for (int x = 170; x <= 178 && !partial; ++x) {
    float a = Alpha(img, x, 40);
    partial = a > 0.05f && a < 0.95f;
  }
  EXPECT_TRUE(partial);
  std::filesystem::create_directories(EMBER_TEST_OUTPUT_DIR);
  EXPECT_TRUE(
      WritePng(img, (std::filesystem::path(EMBER_TEST_OUTPUT_DIR) / "vector_canvas.png").string()));
}

TEST(VectorCanvas, GradientsRunBetweenTheirEndsAndBlendOverWhatIsThere) {
  VectorCanvas c(100, 100, Color(0, 0, 1, 1));
  c.FillRect({0, 0}, {100, 100}, Paint::Vertical(0, Color(1, 0, 0), 100, Color(0, 1, 0)));
  EXPECT_GT(c.image().GetPixel(50, 2).r, 0.95f);
  EXPECT_GT(c.image().GetPixel(50, 97).g, 0.95f);
  Color mid = c.image().GetPixel(50, 50);
  EXPECT_NEAR(mid.r, 0.5f, 0.03f);
  EXPECT_NEAR(mid.g, 0.5f, 0.03f);

  // Half-transparent white over blue-free red/green: the colour mixes, alpha stays opaque.
  c.FillCircle({50, 50}, 10, Color(1, 1, 1, 0.5f));
  Color over = c.image().GetPixel(50, 50);
  EXPECT_NEAR(over.r, 0.75f, 0.03f);
  EXPECT_NEAR(over.a, 1.0f, 0.01f);
  EXPECT_NEAR(over.b, 0.5f, 0.03f);
}
