#include "platform/backend/sdl_gl/audio_device.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/engine/audio/audio_ring_buffer.h"
#include "platform/engine/log.h"

namespace backend {
namespace {

constexpr int kDeviceFrames = 512;     // per callback: 11.6 ms
constexpr size_t kPrimeFrames = 1024;  // kept ahead of the device so frame jitter is not heard
constexpr size_t kMaxQueued = 4096;    // beyond this (93 ms) the device skips ahead to stay in time

}  // namespace

namespace {

// libasound writes its own complaints ("ALSA lib pcm.c: ... Unknown PCM") to
// stderr when there is no sound card; our one line about the fallback says it
// all. The library is looked up at run time, as SDL itself loads it.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // kept open: the handler must stay valid
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&QuietAlsaError);
}

}  // namespace

struct AudioDevice::Impl {
  SDL_AudioDeviceID device = 0;
  bool subsystemUp = false;
  bool fallback = false;
  std::string driver;
  engine::AudioRingBuffer ring{16384};
  std::atomic<uint64_t> underruns{0};
  std::atomic<bool> starved{true};  // the writer primes the ring again first

  static void Callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<Impl*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * 2);
    const size_t queued = self->ring.available();
    if (queued > kMaxQueued + frames) self->ring.Skip(queued - kPrimeFrames - frames);
    const size_t got = self->ring.Read(out, frames);
    if (got < frames) {
      // Ran dry (a held game, a long frame): ramp the last frames down so the
      // cut to silence does not click.
      const size_t ramp = std::min<size_t>(got, 64);
      for (size_t k = 0; k < ramp; ++k) {
        const float g = static_cast<float>(ramp - k) / static_cast<float>(ramp + 1);
        out[(got - ramp + k) * 2] *= g;
        out[(got - ramp + k) * 2 + 1] *= g;
      }
      std::memset(out + got * 2, 0, (frames - got) * 2 * sizeof(float));
      if (!self->starved.exchange(true)) self->underruns.fetch_add(1);
    }
  }

  bool TryOpen() {
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemUp = true;
    SDL_AudioSpec want{};
    want.freq = engine::AudioClip::kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &Impl::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      subsystemUp = false;
      return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    SDL_PauseAudioDevice(device, 0);
    return true;
  }

  void Close() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp = false;
  }
};

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}

AudioDevice::~AudioDevice() {
  Close();
}

bool AudioDevice::Open() {
  if (impl_->device) return true;
  impl_->fallback = false;
  if (impl_->TryOpen()) {
    engine::Debug::Log(engine::Str("Audio: playing through '", impl_->driver, "'"));
    return true;
  }
  const std::string reason = SDL_GetError();
  // The hint at override priority wins over the SDL_AUDIODRIVER variable,
  // which may be what named the driver that failed.
  const char* before = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  const std::string previous = before ? before : "";
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool ok = impl_->TryOpen();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!previous.empty() && !std::getenv("SDL_AUDIODRIVER"))
    SDL_SetHint(SDL_HINT_AUDIODRIVER, previous.c_str());
  if (ok) {
    impl_->fallback = true;
    engine::Debug::LogWarning(
        engine::Str("Audio: no sound device (", reason, "); playing into the dummy driver"));
    return true;
  }
  engine::Debug::LogWarning(
      engine::Str("Audio: no sound device (", reason, "; dummy: ", SDL_GetError(), "); silent"));
  return false;
}

void AudioDevice::Close() {
  impl_->Close();
}

bool AudioDevice::isOpen() const {
  return impl_->device != 0;
}
const std::string& AudioDevice::driverName() const {
  return impl_->driver;
}
bool AudioDevice::usingFallback() const {
  return impl_->fallback;
}

void AudioDevice::Write(const float* frames, int count) {
  if (!impl_->device || count <= 0) return;
  if (impl_->starved.exchange(false)) {
    // After a gap (start, an advert, a long frame) put a little silence
    // ahead so the next frames arrive before the device needs them.
    const size_t queued = impl_->ring.available();
    if (queued < kPrimeFrames) impl_->ring.WriteSilence(kPrimeFrames - queued);
  }
  impl_->ring.Write(frames, static_cast<size_t>(count));
}

size_t AudioDevice::queuedFrames() const {
  return impl_->ring.available();
}
uint64_t AudioDevice::underruns() const {
  return impl_->underruns.load();
}

}  // namespace backend
