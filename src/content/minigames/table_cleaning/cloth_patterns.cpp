/*
 * Draws the cloth patterns in code and hands them to a TableCloth component. Every pattern goes
 * through one helper that fills a small square texture from a function of x and y. The list is
 * built on the first request and kept, so later callers get the same texture objects, not copies.
 */
#include "content/minigames/table_cleaning/cloth_patterns.h"

#include <functional>

#include "minigames/table_cleaning/table_cloth.h"

namespace ember::content {

using engine::Color;

namespace {

engine::TexturePtr Pattern(const char* name, int size,
                           const std::function<Color(int x, int y)>& texel) {
  auto t = std::make_shared<engine::Texture2D>();
  t->name = name;
  t->filterPoint = true;
  t->image.Resize(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->image.SetPixel(x, y, texel(x, y));
  return t;
}

engine::TexturePtr Gingham(const char* name, Color full, Color pale) {
  const Color white(1, 0.98f, 0.95f);
  return Pattern(name, 16, [=](int x, int y) {
    // Counts how many of the two coordinates are odd: (1,1) gives 2 and the full colour, (1,2)
    // gives 1 and the pale one, (2,2) gives 0 and white.
    int n = (x % 2) + (y % 2);
    return n == 2 ? full : n == 1 ? pale : white;
  });
}

}  // namespace

const std::vector<engine::TexturePtr>& ClothPatterns() {
  static const std::vector<engine::TexturePtr> patterns = [] {
    std::vector<engine::TexturePtr> out;
    out.push_back(
        Gingham("ClothRedGingham", Color(0.86f, 0.30f, 0.25f), Color(1.0f, 0.78f, 0.74f)));
    out.push_back(
        Gingham("ClothBlueGingham", Color::Bytes(70, 125, 200), Color::Bytes(190, 210, 240)));
    out.push_back(Pattern("ClothGreenStripes", 32, [](int x, int) {
      // Bands are 4 texels wide: x 0 to 3 is cream, 4 to 7 green. The period of 8 divides 32, so
      // repeats join without a seam.
      return (x / 4) % 2 ? Color::Bytes(120, 175, 95) : Color::Bytes(245, 240, 220);
    }));
    out.push_back(Pattern("ClothYellowDots", 32, [](int x, int y) {
      int cx = (x % 8) - 4, cy = (y % 8) - 4;
      // Squared distance from the middle of an 8-texel cell: an offset of (2,1) gives 5 and is
      // inside, (2,2) gives 8 and is outside.
      bool dot = cx * cx + cy * cy <= 5;
      return dot ? Color::Bytes(240, 175, 50) : Color::Bytes(255, 244, 205);
    }));
    return out;
  }();
  return patterns;
}

void AddTableCloth(engine::GameObject* holder, bool isStartScene) {
  auto* cloth = holder->AddComponent<TableCloth>();
  cloth->clothes = ClothPatterns();
  cloth->isStartScene = isStartScene;
}

}  // namespace ember::content
