// A sound in memory: mono or stereo float samples at 44100 Hz, and the
// process-wide registry of clips by name (made once at start-up).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kFrequency = 44100;  // every clip and the mixer run at this rate

  // `samples` are interleaved when there are two channels; a trailing half
  // frame is dropped.
  AudioClip(std::string name, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }  // 1 or 2
  int frequency() const { return kFrequency; }
  int samples() const { return frames_; }  // frames: samples per channel
  float length() const { return static_cast<float>(frames_) / kFrequency; }  // seconds
  // Kept as 16-bit samples (what the device plays), half the memory of floats;
  // kSampleScale turns one back into -1..1.
  static constexpr float kSampleScale = 1.0f / 32767.0f;
  const std::vector<int16_t>& data() const { return data_; }  // interleaved
  // One sample of a frame in 0..samples()-1, in -1..1; a mono clip answers
  // its one channel for both.
  float At(int frame, int channel) const {
    return kSampleScale *
           data_[static_cast<size_t>(frame) * channels_ + (channel < channels_ ? channel : 0)];
  }

 private:
  std::string name_;
  int channels_;
  int frames_;
  std::vector<int16_t> data_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Clips by name, shared by every world (they never change once made).
namespace AudioClips {
void Register(AudioClipPtr clip);         // replaces a clip of the same name
AudioClipPtr Get(std::string_view name);  // null when missing
std::vector<std::string> Names();         // sorted
void Clear();
}  // namespace AudioClips

}  // namespace engine
