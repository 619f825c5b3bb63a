// A hidden SDL window with a current GL 3.3 core context, for benchmarks and
// tools that render without showing anything (offscreen when there is no display).
#pragma once

namespace engine {

class GlContext {
 public:
  GlContext() = default;
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  bool Open(int width, int height);  // false (with a log line) when SDL or GL refuse
  void Swap();
  void Finish();  // waits until the GPU has drawn everything submitted
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }

 private:
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  int drawableWidth_ = 0, drawableHeight_ = 0;
};

}  // namespace engine
