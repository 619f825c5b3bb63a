// A lock-free ring of interleaved stereo frames between the main thread, which
// writes what the mixer made, and the audio device's thread, which reads.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class AudioRingBuffer {
 public:
  static constexpr int kChannels = 2;

  // Capacity in frames, rounded up to a power of two.
  explicit AudioRingBuffer(size_t capacityFrames) {
    size_t c = 1;
    while (c < capacityFrames) c <<= 1;
    capacity_ = c;
    data_.assign(c * kChannels, 0.0f);
  }

  size_t capacity() const { return capacity_; }
  size_t available() const {  // frames waiting to be read
    return static_cast<size_t>(write_.load(std::memory_order_acquire) -
                               read_.load(std::memory_order_acquire));
  }

  // Writer side: adds up to `count` frames and returns how many fitted.
  size_t Write(const float* frames, size_t count) {
    const uint64_t w = write_.load(std::memory_order_relaxed);
    const uint64_t r = read_.load(std::memory_order_acquire);
    const size_t room = capacity_ - static_cast<size_t>(w - r);
    if (count > room) count = room;
    for (size_t i = 0; i < count; ++i) {
      const size_t at = static_cast<size_t>((w + i) & (capacity_ - 1)) * kChannels;
      data_[at] = frames[i * kChannels];
      data_[at + 1] = frames[i * kChannels + 1];
    }
    write_.store(w + count, std::memory_order_release);
    return count;
  }
  size_t WriteSilence(size_t count) {
    const float zero[kChannels] = {0, 0};
    size_t done = 0;
    while (done < count && Write(zero, 1) == 1) ++done;
    return done;
  }

  // Reader side: takes up to `count` frames and returns how many there were.
  size_t Read(float* out, size_t count) {
    const uint64_t r = read_.load(std::memory_order_relaxed);
    const uint64_t w = write_.load(std::memory_order_acquire);
    const size_t ready = static_cast<size_t>(w - r);
    if (count > ready) count = ready;
    for (size_t i = 0; i < count; ++i) {
      const size_t at = static_cast<size_t>((r + i) & (capacity_ - 1)) * kChannels;
      out[i * kChannels] = data_[at];
      out[i * kChannels + 1] = data_[at + 1];
    }
    read_.store(r + count, std::memory_order_release);
    return count;
  }
  // Reader side: drops up to `count` of the oldest frames (to catch up).
  size_t Skip(size_t count) {
    const uint64_t r = read_.load(std::memory_order_relaxed);
    const size_t ready = static_cast<size_t>(write_.load(std::memory_order_acquire) - r);
    if (count > ready) count = ready;
    read_.store(r + count, std::memory_order_release);
    return count;
  }

 private:
  size_t capacity_ = 0;
  std::vector<float> data_;
  std::atomic<uint64_t> write_{0};  // frames ever written
  std::atomic<uint64_t> read_{0};   // frames ever read or skipped
};

}  // namespace engine
