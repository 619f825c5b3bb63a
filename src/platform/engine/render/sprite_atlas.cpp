#include "platform/engine/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

bool SpriteAtlas::Place(Page& page, int w, int h, int& x, int& y) {
  // Shelves: left to right, then a new shelf above the tallest on this one.
  if (page.shelfX + w > page.image.width) {
    page.shelfY += page.shelfHeight;
    page.shelfX = 0;
    page.shelfHeight = 0;
  }
  if (page.shelfY + h > page.image.height || w > page.image.width) return false;
  x = page.shelfX;
  y = page.shelfY;
  page.shelfX += w;
  page.shelfHeight = std::max(page.shelfHeight, h);
  return true;
}

void SpriteAtlas::Blit(Page& page, const Image& src, int x, int y) {
  // The sprite plus its edge pixels repeated into the padding, so filtering at
  // its border never picks up a neighbour.
  const int p = padding_;
  for (int dy = -p; dy < src.height + p; ++dy) {
    int sy = std::clamp(dy, 0, src.height - 1);
    int ty = y + p + dy;
    if (ty < 0 || ty >= page.image.height) continue;
    for (int dx = -p; dx < src.width + p; ++dx) {
      int sx = std::clamp(dx, 0, src.width - 1);
      int tx = x + p + dx;
      if (tx < 0 || tx >= page.image.width) continue;
      std::memcpy(page.image.At(tx, ty), src.At(sx, sy), 4);
    }
  }
  page.image.MarkDirty();
}

AtlasRegion SpriteAtlas::Find(const SpritePtr& sprite) {
  if (!sprite || sprite->image.empty()) return {};
  auto it = regions_.find(sprite.get());
  if (it != regions_.end()) return it->second;

  const Image& src = sprite->image;
  int w = src.width + 2 * padding_, h = src.height + 2 * padding_;
  int pageIndex = -1, x = 0, y = 0;
  if (w <= pageSize_ && h <= pageSize_) {
    for (size_t i = 0; i < pages_.size() && pageIndex < 0; ++i)
      if (pages_[i]->image.width == pageSize_ && Place(*pages_[i], w, h, x, y))
        pageIndex = static_cast<int>(i);
    if (pageIndex < 0) {
      pages_.push_back(std::make_unique<Page>(Page{Image(pageSize_, pageSize_), 0, 0, 0}));
      pageIndex = static_cast<int>(pages_.size()) - 1;
      Place(*pages_.back(), w, h, x, y);
    }
  } else {
    pages_.push_back(std::make_unique<Page>(Page{Image(w, h), 0, 0, 0}));
    pageIndex = static_cast<int>(pages_.size()) - 1;
    Place(*pages_.back(), w, h, x, y);
  }
  Page& page = *pages_[static_cast<size_t>(pageIndex)];
  Blit(page, src, x, y);
  AtlasRegion r;
  r.page = pageIndex;
  float pw = static_cast<float>(page.image.width), ph = static_cast<float>(page.image.height);
  r.uv0 = {(x + padding_) / pw, (y + padding_) / ph};
  r.uv1 = {(x + padding_ + src.width) / pw, (y + padding_ + src.height) / ph};
  regions_[sprite.get()] = r;
  keep_.push_back(sprite);
  return r;
}

}  // namespace engine
