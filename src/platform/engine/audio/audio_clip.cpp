/*
 * Turns float samples into 16-bit clips and keeps finished clips in one mutex-guarded map.
 */
#include "platform/engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1) {
  // Whole frames only: 5 stereo samples give 2 frames and the fifth is dropped.
  frames_ = static_cast<int>(samples.size() / static_cast<size_t>(channels_));
  data_.resize(static_cast<size_t>(frames_) * channels_);
  // Clipped to -1..1 (what a device plays anyway); NaN reads as silence.
  for (size_t i = 0; i < data_.size(); ++i) {
    const float x = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends symmetric: -1 becomes -32767, so kSampleScale restores
    // exactly the same range.
    data_[i] = static_cast<int16_t>(std::lround(x * 32767.0f));
  }
}

namespace {
struct Registry {
  std::mutex mutex;  // clips may be made on a loading thread
  std::map<std::string, AudioClipPtr, std::less<>> clips;
};
Registry& Clips() {
  static Registry registry;
  return registry;
}
}  // namespace

namespace AudioClips {

void Register(AudioClipPtr clip) {
  if (!clip) return;
  std::lock_guard lock(Clips().mutex);
  // std::move is only a cast here; the pointer is emptied inside the assignment, after its name
  // has been read for the key.
  Clips().clips[clip->name()] = std::move(clip);
}

AudioClipPtr Get(std::string_view name) {
  std::lock_guard lock(Clips().mutex);
  auto it = Clips().clips.find(name);
  // The shared pointer is copied under the lock, so the caller's clip outlives a later Clear.
  return it == Clips().clips.end() ? nullptr : it->second;
}

std::vector<std::string> Names() {
  std::lock_guard lock(Clips().mutex);
  std::vector<std::string> out;
  for (auto& [name, clip] : Clips().clips) out.push_back(name);
  return out;
}

void Clear() {
  std::lock_guard lock(Clips().mutex);
  Clips().clips.clear();
}

}  // namespace AudioClips
}  // namespace engine
