/*
 * A coroutine plays one clip by seeking in it: each frame it jumps back to kLoopStart once past
 * kLoopEnd, until stopSoundSizzle clears the flag and it seeks to kTail and ends.
 */
#include "minigames/washing_up/washing_up_sound_manager.h"

#include "flow/global.h"
#include "platform/engine/audio/audio_source.h"

namespace ember {

namespace {
const int kResetHook =
    engine::World::AddResetHook([] { WashingUpSoundManager::instance = nullptr; });
}  // namespace

void WashingUpSoundManager::Awake() {
  instance = this;
  if (!source) source = GetComponent<engine::AudioSource>();
}

void WashingUpSoundManager::playSoundSizzle() {
  if (!Global::_isSoundOn || !source) return;
  StartCoroutine(PlaySizzle());
}

void WashingUpSoundManager::stopSoundSizzle() {
  isPlayingSoundSizzle = false;
}

engine::Task WashingUpSoundManager::PlaySizzle() {
  isPlayingSoundSizzle = true;
  source->clip = Sizzle;
  // The source's own loop stays off so that the tail ends with the clip.
  source->loop = false;
  source->SetTime(0);
  source->Play();
  while (source) {
    if (!isPlayingSoundSizzle) {
      source->SetTime(kTail);
      co_return;
    }
    if (source->time() >= kLoopEnd) source->SetTime(kLoopStart);
    co_await engine::NextFrame();
  }
}

}  // namespace ember
