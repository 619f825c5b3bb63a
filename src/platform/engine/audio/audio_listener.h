// The listener's settings for the whole world: master volume, mute, pause,
// and muting while the window is not focused.
#pragma once

#include "platform/engine/component.h"

namespace engine {

// Marks where the game hears from (one per scene, on the camera); the statics
// below hold for the whole current world whether or not one exists.
class AudioListener : public Component {
 public:
  static float volume();  // master volume 0..1
  static void SetVolume(float volume);
  static bool mute();  // silences the output; playback goes on
  static void SetMute(bool mute);
  static bool pause();  // holds every source where it is
  static void SetPause(bool pause);
  static bool muteWhenUnfocused();  // silent while the window has no focus
  static void SetMuteWhenUnfocused(bool mute);
};

}  // namespace engine
