#include "platform/engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/audio_source.h"

namespace engine {

void AudioSystem::Register(AudioSource* source) {
  if (!source) return;
  for (auto& ref : sources_)
    if (ref.get() == source) return;
  sources_.emplace_back(source);
}

void AudioSystem::AddFadeOut(const Voice& voice) {
  // Stops repeated while the game holds (nothing advances) must not pile up.
  constexpr size_t kMaxFadeOuts = 64;
  if (fadeOuts_.size() >= kMaxFadeOuts) fadeOuts_.erase(fadeOuts_.begin());
  fadeOuts_.push_back(voice);
}

bool AudioSystem::holding(const World& world) const {
  return pause || world.time().timeScale <= 0;
}

float AudioSystem::MasterGain(const World& world) const {
  if (mute || (muteWhenUnfocused && !world.focused())) return 0;
  return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Tick(World& world) {
  // The step comes from the world's clock in double precision; the float
  // deltaTime would lose a sample every few seconds at 99 frames per second.
  const double now = world.time().unscaledTime;
  const double step = started_ ? now - lastTime_ : world.time().unscaledDeltaTime;
  started_ = true;
  lastTime_ = now;
  if (holding(world) || step <= 0) return;
  // Whole sample frames for this step; the remainder carries over so 99 frames
  // per second still add up to 44100 samples a second.
  const double exact = carry_ + step * AudioClip::kFrequency;
  const int frames = static_cast<int>(std::floor(exact + 1e-6));
  carry_ = exact - frames;
  if (frames <= 0) return;
  if (output_) {
    buffer_.resize(static_cast<size_t>(frames) * AudioMixer::kChannels);
    Render(world, buffer_.data(), frames);
    output_->Write(buffer_.data(), frames);
  } else {
    Render(world, nullptr, frames);
  }
}

void AudioSystem::Render(World& world, float* out, int frames) {
  if (frames <= 0) return;
  if (out) std::fill(out, out + static_cast<size_t>(frames) * AudioMixer::kChannels, 0.0f);
  const float master = MasterGain(world);
  size_t dead = 0;
  for (auto& ref : sources_) {
    AudioSource* s = ref.get();
    if (!s) {
      ++dead;
      continue;
    }
    if (!s->isActiveAndEnabled()) continue;
    Voice& v = s->voice();
    v.volume = s->volume;
    v.pitch = s->pitch;
    v.loop = s->loop;
    v.mute = s->mute;
    AudioMixer::MixVoice(v, out, frames, master);
    auto& shots = s->oneShots();
    for (Voice& shot : shots) {
      shot.pitch = s->pitch;
      shot.mute = s->mute;
      AudioMixer::MixVoice(shot, out, frames, master * std::clamp(s->volume, 0.0f, 1.0f));
    }
    shots.erase(
        std::remove_if(shots.begin(), shots.end(), [](const Voice& x) { return !x.playing; }),
        shots.end());
  }
  if (dead > sources_.size() / 2)
    sources_.erase(
        std::remove_if(sources_.begin(), sources_.end(), [](const auto& r) { return !r; }),
        sources_.end());
  for (Voice& tail : fadeOuts_) AudioMixer::MixVoice(tail, out, frames, master);
  fadeOuts_.erase(
      std::remove_if(fadeOuts_.begin(), fadeOuts_.end(), [](const Voice& x) { return !x.playing; }),
      fadeOuts_.end());
  if (out) limiter_.Process(out, frames);
  framesRendered_ += frames;
}

}  // namespace engine
