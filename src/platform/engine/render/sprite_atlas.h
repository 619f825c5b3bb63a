// Packs UI sprites into a few large pages on first use, so a screen of images
// draws from one texture. Sprites are immutable once made; the atlas keeps each
// one it has packed alive so its place stays valid. Pages keep no pixels of
// their own (the sprites have them): each sprite packed is handed out once as a
// blit, which the renderer copies into the page's texture.
#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/sprite.h"

namespace engine {

// A packed sprite's pixels, its edge pixels repeated into the padding, and
// the lower-left corner they go to in the page.
struct AtlasBlit {
  int page = 0;
  int x = 0, y = 0;
  Image pixels;
};

struct AtlasRegion {
  int page = -1;
  Vector2 uv0{0, 0};  // lower-left texture coordinate of the sprite's pixels
  Vector2 uv1{1, 1};  // upper-right
};

class SpriteAtlas {
 public:
  explicit SpriteAtlas(int pageSize = 1024, int padding = 2)
      : pageSize_(pageSize), padding_(padding) {}

  // Where the sprite sits, packing it now if it is new. A sprite too big for a
  // page gets a page of its own.
  AtlasRegion Find(const SpritePtr& sprite);
  // The blits of the sprites packed since the last call, oldest first.
  std::vector<AtlasBlit> TakeBlits() { return std::exchange(blits_, {}); }
  int pageWidth(int index) const { return pages_[static_cast<size_t>(index)].width; }
  int pageHeight(int index) const { return pages_[static_cast<size_t>(index)].height; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  size_t spriteCount() const { return regions_.size(); }

 private:
  struct Page {
    int width = 0, height = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the open shelf
  };
  bool Place(Page& page, int w, int h, int& x, int& y);
  Image Padded(const Image& src) const;

  int pageSize_;
  int padding_;
  std::vector<Page> pages_;
  std::vector<AtlasBlit> blits_;
  std::unordered_map<const Sprite*, AtlasRegion> regions_;
  std::vector<SpritePtr> keep_;  // the packed sprites, so their addresses stay theirs
};

}  // namespace engine
