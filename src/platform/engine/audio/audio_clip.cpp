#include "platform/engine/audio/audio_clip.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), data_(std::move(samples)) {
  frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels_));
  data_.resize(static_cast<size_t>(frames_) * channels_);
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
  Clips().clips[clip->name()] = std::move(clip);
}

AudioClipPtr Get(std::string_view name) {
  std::lock_guard lock(Clips().mutex);
  auto it = Clips().clips.find(name);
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
