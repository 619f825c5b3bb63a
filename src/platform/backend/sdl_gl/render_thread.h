// The window's render thread: owns the GL context and the renderer, draws the
// draw lists the game thread hands over, writes the pictures they ask for and
// presents. One list waits at most: the game thread steps the next frame while
// this one draws, and a list still waiting when the next comes is replaced by
// it (a picture asked for is never replaced: then the game thread waits).
// Nothing flows back into the game: the thread reads only the lists.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/backend/sdl_gl/gl_renderer.h"
#include "platform/backend/sdl_gl/render_frame.h"

namespace engine {

class RenderThread {
 public:
  ~RenderThread();
  // Starts the thread, which makes the context current there and sets the
  // renderer up (the caller's thread must have released the context).
  void Start(SDL_Window* window, SDL_GLContext context);
  // Hands a frame over: it replaces one that is still waiting, unless that
  // one is a picture. False when the renderer is not running.
  bool Submit(std::unique_ptr<RenderFrame> frame);
  // Draws the frame still waiting, if any, frees the renderer's GL objects and
  // releases the context.
  void Stop();

  // False: every frame is drawn, the game thread waiting while one is still
  // waiting (runs that take pictures: then the sprite atlas fills in the same
  // order every run). Set before Start.
  bool replaceWaiting = true;

  // What the thread has done so far.
  struct Report {
    int framesDrawn = 0;
    int framesSkipped = 0;          // replaced before they were drawn
    double cpuSeconds = 0;          // the thread's own CPU time in drawing and presenting
    bool screenshotFailed = false;  // a picture asked for could not be written
    RenderStats stats;              // of the last frame drawn
  };
  Report report() const;

 private:
  void Main(SDL_Window* window, SDL_GLContext context);

  GlRenderer renderer_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::unique_ptr<RenderFrame> pending_;
  bool drawing_ = false;
  bool started_ = false, ready_ = false, failed_ = false, stop_ = false;
  Report report_;
};

}  // namespace engine
