// Vibration of the device: the haptic kinds a phone offers and its default
// buzz. The game plays them through one service picked at start-up; tests
// install the recording one and read back what was played.
#pragma once

#include <vector>

namespace services {

// The kinds in the haptics library's own numbering.
enum class HapticKind {
  Selection = 0,  // the light selection tick
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(HapticKind kind) = 0;  // one haptic of that kind
  virtual void Vibrate() = 0;              // the device's default vibration
};

// A desktop has no rumble device: everything is accepted and nothing happens.
class DesktopHaptics : public Haptics {
 public:
  void Play(HapticKind) override {}
  void Vibrate() override {}
};

// Keeps every request in order, for tests.
class RecordingHaptics : public Haptics {
 public:
  void Play(HapticKind kind) override { played.push_back(kind); }
  void Vibrate() override { ++vibrations; }
  void Clear() {
    played.clear();
    vibrations = 0;
  }

  std::vector<HapticKind> played;  // haptics in the order asked for
  int vibrations = 0;              // default vibrations asked for
};

namespace HapticsService {
// The service in use; a desktop one until something else is installed.
Haptics& Get();
// Installs a service (not owned; it must outlive its use); null restores the desktop one.
void Set(Haptics* haptics);
}  // namespace HapticsService

}  // namespace services
