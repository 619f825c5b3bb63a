#include "platform/backend/sdl_gl/render_thread.h"

#include <ctime>

#include "platform/engine/log.h"

namespace engine {

namespace {
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}
}  // namespace

RenderThread::~RenderThread() {
  Stop();
}

void RenderThread::Start(SDL_Window* window, SDL_GLContext context) {
  if (thread_.joinable()) return;
  started_ = true;
  thread_ = std::thread([this, window, context] { Main(window, context); });
}

bool RenderThread::Submit(std::unique_ptr<RenderFrame> frame) {
  std::unique_lock lock(mutex_);
  // A frame still waiting is replaced, so the game never waits for drawing;
  // a picture asked for is drawn whatever it costs.
  if (replaceWaiting && pending_ && pending_->screenshotPath.empty() && !failed_) {
    CarryOver(*pending_, *frame);
    pending_ = std::move(frame);
    ++report_.framesSkipped;
    return true;
  }
  changed_.wait(lock, [&] { return !pending_ || failed_ || !started_; });
  if (failed_ || !started_ || stop_) return false;
  pending_ = std::move(frame);
  changed_.notify_all();
  return true;
}

void RenderThread::Stop() {
  if (!thread_.joinable()) return;
  {
    // The thread draws the frame still waiting, if any, and ends.
    std::lock_guard lock(mutex_);
    stop_ = true;
    changed_.notify_all();
  }
  thread_.join();
  std::lock_guard lock(mutex_);
  started_ = false;
  changed_.notify_all();
}

RenderThread::Report RenderThread::report() const {
  std::lock_guard lock(mutex_);
  return report_;
}

void RenderThread::Main(SDL_Window* window, SDL_GLContext context) {
  bool ok = SDL_GL_MakeCurrent(window, context) == 0;
  if (!ok)
    Debug::LogError(Str("window: the render thread cannot take the GL context: ", SDL_GetError()));
  if (ok) {
    SDL_GL_SetSwapInterval(0);  // the game thread's pacer holds the frame rate
    ok = renderer_.Initialize();
    if (!ok) Debug::LogError("window: the renderer does not start");
  }
  {
    std::lock_guard lock(mutex_);
    ready_ = ok;
    failed_ = !ok;
    changed_.notify_all();
  }
  bool warm = false;
  while (ok) {
    std::unique_ptr<RenderFrame> frame;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return pending_ || stop_; });
      if (!pending_) break;
      frame = std::move(pending_);
      drawing_ = true;
      changed_.notify_all();  // the slot is free for the next frame
    }
    const double before = ThreadCpuSeconds();
    renderer_.Draw(*frame);
    // Read back before the swap, which leaves the back buffer undefined.
    bool shotFailed =
        !frame->screenshotPath.empty() && !renderer_.Screenshot(frame->screenshotPath);
    SDL_GL_SwapWindow(window);
    renderer_.EndFrame();
    frame.reset();  // its copies of meshes and pixels go here, not on the game thread
    const double spent = ThreadCpuSeconds() - before;
    std::unique_lock lock(mutex_);
    ++report_.framesDrawn;
    report_.cpuSeconds += spent;
    report_.screenshotFailed = report_.screenshotFailed || shotFailed;
    report_.stats = renderer_.stats();
    drawing_ = false;
    changed_.notify_all();
    // Nothing to draw: the time goes to what a later frame would stall on.
    if (!warm && !pending_ && !stop_) {
      warm = true;
      lock.unlock();
      renderer_.WarmUp();
    }
  }
  renderer_.Shutdown();
  SDL_GL_MakeCurrent(window, nullptr);
}

}  // namespace engine
