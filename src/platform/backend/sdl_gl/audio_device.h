// The SDL2 audio device: plays what the audio system mixed, through a ring
// buffer read on SDL's audio thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/audio/audio_system.h"

namespace backend {

class AudioDevice final : public engine::AudioOutput {
 public:
  AudioDevice();
  ~AudioDevice() override;  // closes the device
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default driver (or the one SDL_AUDIODRIVER names) and, when that
  // fails, the "dummy" driver, since SDL does not fall back by itself. False
  // (logged) only when neither opens; the game then runs silent.
  bool Open();
  void Close();
  bool isOpen() const;
  const std::string& driverName() const;  // "pulseaudio", "alsa", "dummy" ...
  bool usingFallback() const;             // the default failed, dummy is playing

  // From the main thread: frames the mixer made this frame.
  void Write(const float* frames, int count) override;
  size_t queuedFrames() const;  // written and not yet played
  uint64_t underruns() const;   // times the device found too little to play

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
