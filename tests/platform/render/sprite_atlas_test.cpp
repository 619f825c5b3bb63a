#include "platform/engine/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace engine;

namespace {
SpritePtr Solid(int w, int h, Color c) {
  auto s = std::make_shared<Sprite>();
  s->image.Resize(w, h, c);
  return s;
}
}  // namespace

TEST(SpriteAtlas, SpritesShareAPageKeepTheirPixelsAndStayPut) {
  SpriteAtlas atlas(256, 2);
  SpritePtr red = Solid(100, 60, Color(1, 0, 0)), blue = Solid(100, 60, Color(0, 0, 1));
  AtlasRegion r = atlas.Find(red), b = atlas.Find(blue);
  EXPECT_EQ(r.page, 0);
  EXPECT_EQ(b.page, 0);
  EXPECT_EQ(atlas.Find(red).uv0, r.uv0);  // found again, not packed twice
  EXPECT_EQ(atlas.spriteCount(), 2u);

  // Each sprite is handed out once, padded by its own edge pixels, to where
  // its region's corner points.
  std::vector<AtlasBlit> blits = atlas.TakeBlits();
  ASSERT_EQ(blits.size(), 2u);
  EXPECT_TRUE(atlas.TakeBlits().empty());
  const float w = static_cast<float>(atlas.pageWidth(0)),
              h = static_cast<float>(atlas.pageHeight(0));
  for (const auto& [blit, region, colour] :
       {std::tuple{blits[0], r, Color(1, 0, 0)}, std::tuple{blits[1], b, Color(0, 0, 1)}}) {
    EXPECT_EQ(blit.pixels.width, 104);
    EXPECT_EQ(blit.pixels.height, 64);
    EXPECT_NEAR((blit.x + 2) / w, region.uv0.x, 1e-6);
    EXPECT_NEAR((blit.y + 2) / h, region.uv0.y, 1e-6);
    EXPECT_NEAR((region.uv1.x - region.uv0.x) * w, 100, 1e-3);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{103, 63}, std::pair{50, 30}})
      EXPECT_EQ(blit.pixels.GetPixel(x, y), colour) << x << "," << y;
  }
  EXPECT_GE(std::abs(blits[0].x - blits[1].x), 104);  // side by side, not on top

  // Filling the page opens another; an oversized sprite gets a page of its own.
  for (int i = 0; i < 12; ++i) atlas.Find(Solid(100, 60, Color(0, 1, 0)));
  SpritePtr big = Solid(400, 300, Color(1, 1, 1));
  AtlasRegion g = atlas.Find(big);
  EXPECT_GE(atlas.pageCount(), 3);
  EXPECT_EQ(atlas.pageWidth(g.page), 404);
  EXPECT_EQ(atlas.Find(red).uv0, r.uv0);  // earlier places never move
}
