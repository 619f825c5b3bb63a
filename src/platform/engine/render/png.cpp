#include "platform/engine/render/png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/durable_file.h"

namespace engine {

bool WritePng(const Image& image, const std::string& path) {
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
    return false;
  const size_t stride = static_cast<size_t>(image.width) * 4;
  // Engine images run bottom to top; PNG runs top to bottom.
  std::vector<uint8_t> flipped(image.rgba.size());
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&flipped[static_cast<size_t>(image.height - 1 - y) * stride],
                &image.rgba[static_cast<size_t>(y) * stride], stride);
  // Encoded in memory and written whole, so a full disk leaves no torn picture.
  std::string encoded;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
  };
  if (stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, flipped.data(),
                             static_cast<int>(stride)) == 0)
    return false;
  return WriteFileDurably(path, encoded);
}

namespace {

// stb's decoded pixels, top row first, into an engine image (bottom row first).
bool TakeDecoded(unsigned char* data, int w, int h, Image& out) {
  if (!data) return false;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    std::memcpy(&out.rgba[static_cast<size_t>(h - 1 - y) * w * 4],
                data + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
  stbi_image_free(data);
  out.MarkDirty();
  return true;
}

}  // namespace

bool ReadPng(const std::string& path, Image& out) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  return TakeDecoded(data, w, h, out);
}

bool DecodePng(const unsigned char* bytes, size_t size, Image& out) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
  return TakeDecoded(data, w, h, out);
}

}  // namespace engine
