/*
 * Gives each sprite a lasting rectangle in a page the first time it is asked for. Find answers
 * repeat requests from regions_; for a new sprite it has Place reserve padded space, queues the
 * Padded pixels in blits_ and records the texture coordinates. Space is never given back, so a
 * region stays good for the atlas's life.
 */
#include "platform/engine/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

bool SpriteAtlas::Place(Page& page, int w, int h, int& x, int& y) {
  // Shelves: left to right, then a new shelf above the tallest on this one.
  if (page.shelfX + w > page.width) {
    page.shelfY += page.shelfHeight;
    page.shelfX = 0;
    page.shelfHeight = 0;
  }
  if (page.shelfY + h > page.height || w > page.width) return false;
  x = page.shelfX;
  y = page.shelfY;
  // With padding 2, a sprite of 100 by 50 takes 104 by 54, so the next one starts at x 104 and the
  // shelf is at least 54 high.
  page.shelfX += w;
  page.shelfHeight = std::max(page.shelfHeight, h);
  return true;
}

Image SpriteAtlas::Padded(const Image& src) const {
  // The sprite plus its edge pixels repeated into the padding, so filtering at
  // its border never picks up a neighbour.
  const int p = padding_;
  Image out;
  out.width = src.width + 2 * p;
  out.height = src.height + 2 * p;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    const int sy = std::clamp(y - p, 0, src.height - 1);
    for (int x = 0; x < out.width; ++x)
      std::memcpy(out.At(x, y), src.At(std::clamp(x - p, 0, src.width - 1), sy), 4);
  }
  return out;
}

AtlasRegion SpriteAtlas::Find(const SpritePtr& sprite) {
  if (!sprite || sprite->empty()) return {};
  auto it = regions_.find(sprite.get());
  if (it != regions_.end()) return it->second;

  const Image& src = sprite->pixels();
  if (src.empty()) return {};
  int w = src.width + 2 * padding_, h = src.height + 2 * padding_;
  int pageIndex = -1, x = 0, y = 0;
  if (w <= pageSize_ && h <= pageSize_) {
    // Tries pages in the order they were made and stops at the first with room.
    for (size_t i = 0; i < pages_.size() && pageIndex < 0; ++i)
      if (pages_[i].width == pageSize_ && Place(pages_[i], w, h, x, y))
        pageIndex = static_cast<int>(i);
    if (pageIndex < 0) {
      pages_.push_back(Page{pageSize_, pageSize_});
      pageIndex = static_cast<int>(pages_.size()) - 1;
      Place(pages_.back(), w, h, x, y);
    }
  } else {
    pages_.push_back(Page{w, h});
    pageIndex = static_cast<int>(pages_.size()) - 1;
    Place(pages_.back(), w, h, x, y);
  }
  // Taken only after any push_back, which may move the pages in memory.
  const Page& page = pages_[static_cast<size_t>(pageIndex)];
  blits_.push_back(AtlasBlit{pageIndex, x, y, Padded(src)});
  AtlasRegion r;
  r.page = pageIndex;
  float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
  // The padding is left out of the region: a sprite 60 wide at x 0 on a 1024 page with padding 2
  // spans 2/1024 to 62/1024.
  r.uv0 = {(x + padding_) / pw, (y + padding_) / ph};
  r.uv1 = {(x + padding_ + src.width) / pw, (y + padding_ + src.height) / ph};
  regions_[sprite.get()] = r;
  // regions_ is keyed by address, so a freed sprite's address could otherwise be reused by a new
  // one and return the wrong region.
  keep_.push_back(sprite);
  return r;
}

}  // namespace engine
