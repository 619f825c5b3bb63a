/*
 * Brings up SDL video, a hidden window and a GL context, each needing the one before, and the
 * destructor releases them in reverse order.
 */
#include "platform/backend/sdl_gl/gl_context.h"

#include <SDL.h>

#include "platform/backend/sdl_gl/gl_common.h"
#include "platform/backend/sdl_gl/sdl_app.h"
#include "platform/engine/log.h"

namespace engine {

GlContext::~GlContext() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlContext::Open(int width, int height) {
  // Comes first because SDL chooses its video driver when the subsystem starts.
  UseOffscreenVideoWithoutDisplay();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Debug::LogError(Str("gl context: SDL video does not start: ", SDL_GetError()));
    return false;
  }
  // These attributes must be set before the window is created, as SDL picks the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* w = SDL_CreateWindow("ember-offscreen", 0, 0, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) {
    Debug::LogError(Str("gl context: no window: ", SDL_GetError()));
    return false;
  }
  // Stored before the context is tried, so the destructor still destroys the window if that fails.
  window_ = w;
  SDL_GLContext c = SDL_GL_CreateContext(w);
  if (!c) {
    Debug::LogError(Str("gl context: no OpenGL 3.3 core context: ", SDL_GetError()));
    return false;
  }
  context_ = c;
  SDL_GL_MakeCurrent(w, c);
  // Swap does not wait for the display's refresh, which would otherwise cap measured frame rates.
  SDL_GL_SetSwapInterval(0);
  // Asked of SDL because the drawable can differ from the requested size on high-density displays.
  SDL_GL_GetDrawableSize(w, &drawableWidth_, &drawableHeight_);
  return true;
}

void GlContext::Swap() {
  if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void GlContext::Finish() {
  if (context_) glFinish();
}

}  // namespace engine
