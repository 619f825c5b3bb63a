// The game's icon as a PNG file's bytes, made at build time from
// dist/ember-grill.svg: the window shows the same icon as the desktop entry.
#pragma once

#include <cstddef>

namespace app {

extern const unsigned char kWindowIconPng[];
extern const size_t kWindowIconPngSize;

}  // namespace app
