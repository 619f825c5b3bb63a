#include "platform/engine/render/sprite_atlas.h"

#include <gtest/gtest.h>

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
  const Image& page = atlas.page(0);
  // Each region holds its own sprite, right up to its edge.
  auto at = [&](Vector2 uv) {
    return page.GetPixel(static_cast<int>(uv.x * page.width), static_cast<int>(uv.y * page.height));
  };
  EXPECT_EQ(at(r.uv0 + Vector2(0.001f)).r, 1.0f);
  EXPECT_EQ(at(b.uv1 - Vector2(0.001f)).b, 1.0f);
  EXPECT_NEAR((r.uv1.x - r.uv0.x) * page.width, 100, 1e-3);

  // Filling the page opens another; an oversized sprite gets a page of its own.
  const Image* first = &atlas.page(0);
  for (int i = 0; i < 12; ++i) atlas.Find(Solid(100, 60, Color(0, 1, 0)));
  SpritePtr big = Solid(400, 300, Color(1, 1, 1));
  AtlasRegion g = atlas.Find(big);
  EXPECT_GE(atlas.pageCount(), 3);
  EXPECT_EQ(atlas.page(g.page).width, 404);
  EXPECT_EQ(&atlas.page(0), first);  // pages never move
}
