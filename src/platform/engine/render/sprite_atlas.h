// Packs UI sprites into a few large pages on first use, so a screen of images
// draws from one texture. Sprites are immutable once made; the atlas keeps each
// one it has packed alive so its place stays valid.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/sprite.h"

namespace engine {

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
  // A page stays at one address for the atlas's life (renderers key textures by it).
  const Image& page(int index) const { return pages_[static_cast<size_t>(index)]->image; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  size_t spriteCount() const { return regions_.size(); }

 private:
  struct Page {
    Image image;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the open shelf
  };
  bool Place(Page& page, int w, int h, int& x, int& y);
  void Blit(Page& page, const Image& src, int x, int y);

  int pageSize_;
  int padding_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<const Sprite*, AtlasRegion> regions_;
  std::vector<SpritePtr> keep_;  // the packed sprites, so their addresses stay theirs
};

}  // namespace engine
