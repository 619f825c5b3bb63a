/*
 * Keeps one program-wide service pointer that is never null: Set(nullptr) puts the desktop service
 * back.
 */
#include "platform/services/haptics.h"

namespace services {

namespace {
DesktopHaptics desktopHaptics;
Haptics* current = &desktopHaptics;
}  // namespace

Haptics& HapticsService::Get() {
  return *current;
}

void HapticsService::Set(Haptics* haptics) {
  current = haptics ? haptics : &desktopHaptics;
}

}  // namespace services
