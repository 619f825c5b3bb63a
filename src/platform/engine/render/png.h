// PNG files from engine images (screenshots, test pictures).
#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/image.h"

namespace engine {

// Writes the image as an RGBA PNG, top row first as viewers expect; false on failure.
bool WritePng(const Image& image, const std::string& path);
// Reads a PNG into an image (rows bottom to top); false when it cannot.
bool ReadPng(const std::string& path, Image& out);
// The same from a PNG file's bytes in memory.
bool DecodePng(const unsigned char* bytes, size_t size, Image& out);

}  // namespace engine
