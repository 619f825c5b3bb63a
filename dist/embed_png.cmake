# cmake -DPNG=in.png -DOUT=out.cpp -P embed_png.cmake: the PNG's bytes as the
# window icon's array.
file(READ ${PNG} bytes HEX)
string(LENGTH "${bytes}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  "
       bytes "${bytes}")
file(WRITE ${OUT} "// Generated from dist/ember-grill.svg by dist/embed_png.cmake.
#include \"app/window_icon.h\"

namespace app {

const unsigned char kWindowIconPng[] = {
  ${bytes}
};
const size_t kWindowIconPngSize = ${size};

}  // namespace app
")
