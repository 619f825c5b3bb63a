// The water of the hose: the clip's start plays once, its middle loops while
// the hose sprays, and its tail plays out when the spraying stops.
#pragma once

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/engine.h"

namespace engine {
class AudioSource;
}

namespace ember {

class WashingUpSoundManager : public engine::Component {
 public:
  static inline engine::Ref<WashingUpSoundManager> instance;

  engine::Ref<engine::AudioSource> source;  // on the same object
  engine::AudioClipPtr Sizzle;              // the water
  bool isPlayingSoundSizzle = false;

  // The loop runs between these points of the clip; the tail starts at kTail.
  static constexpr float kLoopStart = 0.4f, kLoopEnd = 1.1f, kTail = 1.5f;

  void playSoundSizzle();  // nothing while sound is off
  void stopSoundSizzle();

  void Awake() override;

 private:
  engine::Task PlaySizzle();
};

}  // namespace ember
