#include "platform/backend/sdl_gl/sdl_app.h"

#include <ctime>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/backend/sdl_gl/app_focus.h"
#include "platform/backend/sdl_gl/frame_builder.h"
#include "platform/backend/sdl_gl/frame_pacer.h"
#include "platform/backend/sdl_gl/game_viewport.h"
#include "platform/backend/sdl_gl/pointer_queue.h"
#include "platform/backend/sdl_gl/render_thread.h"
#include "platform/backend/sdl_gl/sdl_browser.h"
#include "platform/backend/sdl_gl/sdl_keys.h"
#include "platform/backend/sdl_gl/touch_pointer.h"
#include "platform/backend/sdl_gl/window_memory.h"
#include "platform/engine/log.h"

namespace engine {

// Must run before SDL's video starts, since SDL reads the variable at that point. An empty
// variable counts as unset, and a driver already chosen in SDL_VIDEODRIVER is kept.
void UseOffscreenVideoWithoutDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if ((!display || !*display) && (!wayland || !*wayland) && (!driver || !*driver))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

namespace {

constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

// The window's icon in the title bar and the task switcher.
void SetIcon(SDL_Window* window, const Image& icon) {
  if (icon.empty()) return;
  std::vector<uint8_t> topDown(icon.rgba.size());
  const size_t row = static_cast<size_t>(icon.width) * 4;
  for (int y = 0; y < icon.height; ++y)
    std::copy_n(&icon.rgba[static_cast<size_t>(icon.height - 1 - y) * row], row, &topDown[y * row]);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      topDown.data(), icon.width, icon.height, 32, static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// Everything one window run holds.
class WindowApp {
 public:
  WindowApp(World& world, const WindowOptions& options)
      : world_(world),
        options_(options),
        focus_(world, options.pauseOnFocusLoss, options.muteWhenUnfocused, options.onMuteChanged) {
    focus_.SetPausable(options.screenshotPath.empty());
  }
  ~WindowApp();
  bool Open();
  int Run(const std::function<bool(World&)>& perFrame, WindowRunStats& stats);

 private:
  void UpdateViewport();
  void HandleEvent(const SDL_Event& e);
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void HandleKey(const SDL_KeyboardEvent& e);
  void ToggleFullscreen();
  void SetFocus(bool focused);
  Vector2 ToScreen(float windowX, float windowY) const;
  void UpdateOverlay(double step);
  void Remember();

  World& world_;
  const WindowOptions& options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  RenderThread render_;  // owns the context once the window is open
  DrawListSystem* drawList_ = nullptr;
  GameViewport viewport_;
  float pixelScaleX_ = 1, pixelScaleY_ = 1;  // drawable pixels per window point
  PointerQueue pointers_;
  TouchPointer touch_;  // the first finger on a touch screen is the pointer
  FramePacer pacer_;
  bool sdlStarted_ = false;
  bool quit_ = false;
  bool fullscreen_ = false;
  // The size to return to from fullscreen and to save for the next run; it isn't updated while the
  // window is fullscreen or maximised.
  int windowedWidth_ = kDefaultWidth, windowedHeight_ = kDefaultHeight;
  AppFocus focus_;
  bool showStats_ = false;
  double statFrame_ = 0, statWork_ = 0;  // smoothed seconds
};

WindowApp::~WindowApp() {
  // The renderer's GL objects go before the context does.
  render_.Stop();
  if (drawList_) drawList_->on = false;
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowApp::Open() {
  UseOffscreenVideoWithoutDisplay();
  // Fingers are fingers and the mouse is the mouse: no synthesised copies.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Debug::LogError(Str("window: SDL video does not start: ", SDL_GetError()));
    return false;
  }
  sdlStarted_ = true;
  int w = kDefaultWidth, h = kDefaultHeight;
  bool fullscreen = false;
  std::optional<WindowMemory> memory;
  if (options_.rememberSize && options_.screenshotPath.empty())
    memory = WindowMemory::Load(world_.dataDir());
  if (options_.width > 0 && options_.height > 0) {
    w = options_.width;
    h = options_.height;
  } else if (memory) {
    w = memory->width;
    h = memory->height;
  }
  if (options_.fullscreen)
    fullscreen = *options_.fullscreen;
  else if (memory)
    fullscreen = memory->fullscreen;
  // A remembered or default size taller than the screen shrinks to fit, keeping its shape.
  // (Not offscreen: there is no screen to fit, and screenshots keep their size.)
  SDL_Rect usable;
  const char* driver = SDL_GetCurrentVideoDriver();
  bool realDisplay =
      driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
  if (realDisplay && options_.width <= 0 && options_.screenshotPath.empty() &&
      SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200 &&
      (h > usable.h || w > usable.w)) {
    float k = std::min(usable.w / static_cast<float>(w), usable.h / static_cast<float>(h)) * 0.95f;
    w = static_cast<int>(w * k);
    h = static_cast<int>(h * k);
  }
  windowedWidth_ = w;
  windowedHeight_ = h;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, flags);
  if (!window_) {
    Debug::LogError(Str("window: cannot open a ", w, "x", h, " window: ", SDL_GetError()));
    return false;
  }
  fullscreen_ = fullscreen;
  SetIcon(window_, options_.icon);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Debug::LogError(Str("window: no OpenGL 3.3 core context: ", SDL_GetError()));
    return false;
  }
  // The render thread takes the context and sets the renderer up there while
  // the game thread goes on to its first frame.
  SDL_GL_MakeCurrent(window_, nullptr);
  drawList_ = &world_.GetSystem<DrawListSystem>();
  drawList_->on = true;
  drawList_->drawEachFrame = true;
  drawList_->builder().Reset();  // a new renderer has none of the meshes and textures
  render_.replaceWaiting =
      !options_.drawEveryFrame && options_.screenshotPath.empty() && !options_.screenshotAt;
  render_.Start(window_, context_);
  showStats_ = options_.showFrameStats;
  UpdateViewport();
  SDL_StartTextInput();
  return true;
}

void WindowApp::UpdateViewport() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  if (dw <= 0 || dh <= 0) return;  // minimised
  pixelScaleX_ = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
  pixelScaleY_ = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
  viewport_ = GameViewport::ForWindow(dw, dh);
  world_.screen().width = viewport_.width;
  world_.screen().height = viewport_.height;
  drawList_->drawableWidth = dw;
  drawList_->drawableHeight = dh;
  drawList_->viewport = viewport_;
  if (!fullscreen_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) {
    windowedWidth_ = ww;
    windowedHeight_ = wh;
  }
}

Vector2 WindowApp::ToScreen(float windowX, float windowY) const {
  // SDL reports the mouse in window points, but the viewport works in drawable pixels. With 540
  // points across 1080 pixels the scale is 2, so x = 100 becomes 200 before the viewport maps it.
  return viewport_.WindowToScreen({windowX * pixelScaleX_, windowY * pixelScaleY_});
}

void WindowApp::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // The stored size is still the one from before fullscreen, because UpdateViewport doesn't
  // overwrite it while fullscreen_ is set.
  if (!fullscreen_) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  UpdateViewport();
}

void WindowApp::SetFocus(bool focused) {
  if (!focused && focus_.focused()) {
    // Nothing stays held while the window is away.
    pointers_.ReleaseAll();
    touch_.Reset();
    world_.rawInput().keyEvents.clear();
    for (bool& k : world_.rawInput().keys) k = false;
  }
  if (focus_.SetFocused(focused)) pacer_.Reset();
}

void WindowApp::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateViewport();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      focus_.SetMinimised(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (focus_.SetMinimised(false)) pacer_.Reset();
      UpdateViewport();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    default:
      break;
  }
}

void WindowApp::HandleKey(const SDL_KeyboardEvent& e) {
  bool down = e.type == SDL_KEYDOWN;
  SDL_Keycode k = e.keysym.sym;
  bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;
  // F11 and Alt+Enter belong to the window: the game never sees them.
  if (k == SDLK_F11 || (enter && (e.keysym.mod & KMOD_ALT))) {
    if (down && !e.repeat) ToggleFullscreen();
    return;
  }
  if (k == SDLK_F3 && down && !e.repeat) {
    showStats_ = !showStats_;
    if (!showStats_) drawList_->overlayLines.clear();
  }
  if (e.repeat) return;
  KeyCode code = MapSdlKey(k);
  // Queued, not set: a press and release between two frames still reaches the game.
  if (code != KeyCode::None) world_.rawInput().QueueKey(code, down);
}

void WindowApp::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(e.key);
      break;
    case SDL_TEXTINPUT:
      world_.rawInput().typedText += e.text.text;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        pointers_.MouseMove(
            ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                          : -1;
      pointers_.MouseButton(
          button, e.type == SDL_MOUSEBUTTONDOWN,
          ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    }
    case SDL_MOUSEWHEEL:
      world_.rawInput().scrollDelta += e.wheel.preciseY;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      touch_.Handle(e.tfinger, ToScreen(e.tfinger.x * ww, e.tfinger.y * wh), pointers_);
      break;
    }
    default:
      break;
  }
}

void WindowApp::UpdateOverlay(double step) {
  // Smoothed so the numbers can be read; the first frame starts the average.
  bool first = statFrame_ == 0;
  statFrame_ += (step - statFrame_) * (first ? 1.0 : 0.1);
  statWork_ += (pacer_.lastWorkSeconds() - statWork_) * (first ? 1.0 : 0.1);
  if (!showStats_) return;
  const RenderStats rs = render_.report().stats;
  char a[96], b[96], c[96];
  std::snprintf(a, sizeof a, "frame %.2f ms (%.0f fps, target %d)", statFrame_ * 1000.0,
                statFrame_ > 0 ? 1.0 / statFrame_ : 0.0, world_.time().targetFrameRate);
  std::snprintf(b, sizeof b, "cpu %.2f ms per frame", statWork_ * 1000.0);
  std::snprintf(c, sizeof c, "%d draws, %d triangles, %d meshes", rs.drawCalls, rs.triangles,
                rs.meshRenderers);
  drawList_->overlayLines = {a, b, c};
}

void WindowApp::Remember() {
  if (!options_.rememberSize || !options_.screenshotPath.empty()) return;
  WindowMemory m;
  // Saves the windowed size even when closing in fullscreen, so the next run has a size to go back
  // to.
  m.width = windowedWidth_;
  m.height = windowedHeight_;
  m.fullscreen = fullscreen_;
  m.Save(world_.dataDir());
}

// CPU time of the calling thread only, so the software GPU's workers do not count.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

int WindowApp::Run(const std::function<bool(World&)>& perFrame, WindowRunStats& stats) {
  int frames = 0;
  int result = 0;
  double stepCpuSeconds = 0;  // the game thread's own CPU time in world steps
  // The longest step outside scene loads (a load builds the whole scene in one
  // frame): what a player feels as a hitch when a panel opens.
  double worstStepSeconds = 0;
  int64_t worstStepFrame = 0;
  std::string lastScene;
  int sceneAge = 0;
  const double runCpuStart = ThreadCpuSeconds();  // for the whole loop, pacing included
  const char* driverName = SDL_GetCurrentVideoDriver();
  const bool offscreen = driverName && std::string_view(driverName) == "offscreen";
  // Pictures of moments: only their frames are drawn (offscreen, where nobody watches).
  drawList_->drawEachFrame = !(options_.screenshotAt && offscreen);
  bool drawing = true;  // the render thread takes frames
  while (!quit_) {
    // A script or the bot plays exactly as headless: one fixed step a frame, and
    // it alone moves the pointer. Held to the frame rate where someone watches.
    const bool driven = world_.inputDriver() != nullptr;
    const bool fixed = options_.fixedStep || driven || !options_.measuredStep;
    const bool paced = !options_.fixedStep && !(driven && offscreen);
    double measured = paced ? pacer_.WaitNextFrame(world_.time().targetFrameRate) : 0;
    double step = fixed ? world_.fixedFrameStep() : measured;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (quit_) break;
    world_.MakeCurrent();
    // Work on other threads (a fetch) lands at the same frame as headless: the
    // world waits for it while the window keeps its picture and its events.
    bool waiting = fixed && world_.HasPendingWork();
    if (focus_.paused() || waiting) {
      // The world stands still (no frame is counted); the window keeps its picture.
      drawing = render_.Submit(drawList_->Build(world_));
      if (!drawing) break;
      if (waiting)
        SDL_Delay(2);
      else
        SDL_WaitEventTimeout(nullptr, 100);
      pacer_.Reset();
      continue;
    }
    if (perFrame && !perFrame(world_)) break;
    if (driven)
      pointers_.Drop();  // the window's own pointer waits; nothing of it reaches the game
    else
      pointers_.ApplyFrame(world_.rawInput());
    double cpuBefore = ThreadCpuSeconds();
    world_.Step(step);  // builds the frame's draw list in its Render phase
    const double stepSeconds = ThreadCpuSeconds() - cpuBefore;
    stepCpuSeconds += stepSeconds;
    ++frames;
    if (world_.activeSceneName() != lastScene) {
      lastScene = world_.activeSceneName();
      sceneAge = 0;
    } else if (++sceneAge > 3 && stepSeconds > worstStepSeconds) {
      worstStepSeconds = stepSeconds;
      worstStepFrame = world_.time().frameCount;
    }
    pacer_.MarkWorkDone();
    UpdateOverlay(fixed ? measured : step);
    bool last = world_.quitRequested() || (options_.maxFrames > 0 && frames >= options_.maxFrames);
    std::unique_ptr<RenderFrame> frame = drawList_->Take();
    std::string shot;
    if (!options_.screenshotPath.empty() && frames >= std::max(1, options_.screenshotFrames)) {
      shot = options_.screenshotPath;
      last = true;
    }
    if (options_.screenshotAt) {
      shot = options_.screenshotAt(world_);
      if (!shot.empty() && !frame) frame = drawList_->Build(world_);
    }
    if (frame) {
      frame->screenshotPath = std::move(shot);
      drawing = render_.Submit(std::move(frame));
    }
    if (last || !drawing) break;
  }
  render_.Stop();  // the last frame (and its picture) is drawn before the run ends
  const RenderThread::Report drawn = render_.report();
  if (!drawing || drawn.screenshotFailed) result = 1;
  Remember();
  const double frameCpuSeconds = ThreadCpuSeconds() - runCpuStart;
  if (frames > 0)
    Debug::Log(Str("window: ", frames, " frames, ", stepCpuSeconds * 1000.0 / frames,
                   " ms of game-thread CPU per frame in world steps (update and the draw list), ",
                   frameCpuSeconds * 1000.0 / frames,
                   " ms in all (pacing, events and the swap too); frames late by ",
                   pacer_.meanLateSeconds() * 1000.0, " ms on average, ",
                   pacer_.maxLateSeconds() * 1000.0,
                   " ms at most; the longest step outside scene loads ", worstStepSeconds * 1000.0,
                   " ms (frame ", worstStepFrame, ")"));
  stats.frames = frames;
  stats.gameCpuSeconds = stepCpuSeconds;
  stats.framesDrawn = drawn.framesDrawn;
  stats.renderCpuSeconds = drawn.cpuSeconds;
  if (drawn.framesDrawn > 0)
    Debug::Log(Str("window: ", drawn.framesDrawn, " frames drawn (", drawn.framesSkipped,
                   " replaced by newer ones before they were drawn), ",
                   drawn.cpuSeconds * 1000.0 / drawn.framesDrawn,
                   " ms of render-thread CPU per frame (GL submission, pictures and the swap)"));
  return result;
}

}  // namespace

int RunWindowed(World& world, const WindowOptions& options, std::function<bool(World&)> perFrame,
                WindowRunStats* stats) {
  WindowApp app(world, options);
  if (!app.Open()) return 1;
  // Pages open in the desktop's browser while the window runs; a screenshot
  // run never leaves the window.
  backend::SdlBrowser browser;
  if (!options.fixedStep) services::BrowserService::Set(&browser);
  WindowRunStats spent;
  int status = app.Run(perFrame, spent);
  if (stats) *stats = spent;
  services::BrowserService::Set(nullptr);
  return status;
}

}  // namespace engine
