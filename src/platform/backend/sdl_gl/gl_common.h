// OpenGL 3.3 core entry points without a loader: Mesa exports them directly.
// Only backend sources include this; nothing of GL reaches game code.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
