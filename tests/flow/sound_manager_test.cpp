/*
 * Builds the game's real sound object in a fresh World and checks which sources play after calls
 * to SoundManager, along with the clips behind them. Time passes only through the world's run and
 * step calls, so clip lengths and tap intervals can be checked exactly. The vibration component
 * sits on the same object and is tested through a recorder put in place of the haptics service.
 */
#include "flow/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/sounds/game_sounds.h"
#include "flow/global.h"
#include "flow/handle_vibrations.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/services/haptics.h"

using namespace engine;
using ember::SoundManager;

namespace {

// Needs a live World, which owns the object; the returned pointer is good only as long as that
// World.
SoundManager* Make() {
  return ember::content::BuildSoundManager()->GetComponent<SoundManager>();
}

bool Playing(const SoundManager::Source& s) {
  return s && s->isPlaying();
}

}  // namespace

// Clip names go into a set, so two sources sharing a clip would leave it smaller than the list of
// sound names.
TEST(SoundManager, EverySourceHasItsOwnClip) {
  World world;
  SoundManager* sm = Make();
  std::set<std::string> clips;
  for (const std::string& name : ember::content::SoundNames()) {
    SoundManager::Source* source = sm->SourceByName(name);
    ASSERT_TRUE(source && *source) << name;
    ASSERT_TRUE((*source)->clip) << name;
    EXPECT_GT((*source)->clip->length(), 0.04f) << name;
    EXPECT_EQ((*source)->loop, ember::content::IsLoopSound(name)) << name;
    clips.insert((*source)->clip->name());
  }
  EXPECT_EQ(clips.size(), ember::content::SoundNames().size());  // no two share a clip
}

TEST(SoundManager, LoopsJoinWithoutAJump) {
  World world;
  Make();  // registers the game's clips
  for (const std::string& name : ember::content::SoundNames()) {
    if (!ember::content::IsLoopSound(name)) continue;
    AudioClipPtr clip = AudioClips::Get(name);
    ASSERT_TRUE(clip);
    // A loop goes from its last sample straight to its first. That step may be no larger than the
    // largest one between neighbours inside the clip, or it would be heard as a click.
    float last = clip->At(clip->samples() - 1, 0), first = clip->At(0, 0);
    float step = 0;  // the largest step inside the clip, for scale
    for (int i = 1; i < clip->samples(); ++i)
      step = std::max(step, std::fabs(clip->At(i, 0) - clip->At(i - 1, 0)));
    EXPECT_LE(std::fabs(first - last), step + 1e-4f) << name;
  }
}

// The argument picks the variant: 0 is silent, 1 plays the plain source and 2 the one ending in
// _2. The failure jingle has no second variant, so 2 is silent there.
TEST(SoundManager, ResultJingleVariants) {
  World world;
  SoundManager* sm = Make();
  sm->PlaySound_RESULT_3_STAR(0);
  sm->PlaySound_Failure_jingle(0);
  EXPECT_FALSE(Playing(sm->RESULT_3_STAR) || Playing(sm->RESULT_3_STAR_2));
  EXPECT_FALSE(Playing(sm->Failure_jingle));
  sm->PlaySound_RESULT_2_STAR(2);
  EXPECT_TRUE(Playing(sm->RESULT_2_STAR_2));
  EXPECT_FALSE(Playing(sm->RESULT_2_STAR));
  sm->PlaySound_RESULT_1_STAR(1);
  EXPECT_TRUE(Playing(sm->RESULT_1_STAR));
  sm->PlaySound_Failure_jingle(2);
  EXPECT_FALSE(Playing(sm->Failure_jingle));
  sm->PlaySound_Failure_jingle(1);
  EXPECT_TRUE(Playing(sm->Failure_jingle));
}

// A loop requested during the attack is dropped, not queued, so the caller has to ask again once
// the attack has ended.
TEST(SoundManager, FlameLoopWaitsForTheAttack) {
  World world;
  SoundManager* sm = Make();
  sm->PlaySound_FLAME_attack();
  sm->PlaySound_FLAME_loop();
  EXPECT_FALSE(Playing(sm->FLAME_loop));
  world.RunSeconds(sm->FLAME_attack->clip->length() + 0.1);
  EXPECT_FALSE(Playing(sm->FLAME_attack));
  sm->PlaySound_FLAME_loop();
  EXPECT_TRUE(Playing(sm->FLAME_loop));
}

TEST(SoundManager, SwitchOffGatesPlaysAndStopsButNotTheMotorStop) {
  World world;
  SoundManager* sm = Make();
  sm->PlaySound_FLAME_HIT_loop();
  sm->PlaySound_turntable_motor_loop();
  Global::_isSoundOn = false;
  sm->StopSound_FLAME_HIT_loop();  // ignored: the loop plays on
  sm->PlaySound_OK();
  EXPECT_TRUE(Playing(sm->FLAME_HIT_loop));
  EXPECT_FALSE(Playing(sm->OK));
  // Stops the motor loop although sound is off, when an ordinary stop call is ignored.
  sm->OnSoundChange();
  EXPECT_FALSE(Playing(sm->turntable_motor_loop));
  Global::_isSoundOn = true;
  sm->StopSound_FLAME_HIT_loop();
  EXPECT_FALSE(Playing(sm->FLAME_HIT_loop));
}

TEST(SoundManager, TheFirstManagerStaysAndLaterCopiesGo) {
  World world;
  SceneManager::RegisterScene("A", [] { ember::content::BuildSoundManager(); });
  SceneManager::RegisterScene("B", [] { ember::content::BuildSoundManager(); });
  SceneManager::LoadScene("A");
  world.StepFixed();
  SoundManager* first = SoundManager::instance;
  ASSERT_TRUE(first);
  SceneManager::LoadScene("B");
  world.StepFixed();
  // The first step switches to B and builds its copy; the second gives that copy time to go before
  // the count.
  world.StepFixed();
  EXPECT_EQ(SoundManager::instance.get(), first);
  EXPECT_EQ(world.FindGameObjectsWithTag("SoundManager").size(), 1u);
}

TEST(Vibrations, RepeatedTapsUntilStoppedAndOnlyWhenSwitchedOn) {
  World world;
  services::RecordingHaptics haptics;
  services::HapticsService::Set(&haptics);
  auto* vib = Make()->GetComponent<ember::HandleVibrations>();
  // The second call neither restarts nor speeds up the taps: an interval of 0.05 would give about
  // ten in half a second, not four.
  vib->StartVibration(0.15f);
  vib->StartVibration(0.05f);  // one repetition at a time
  world.RunSeconds(0.5);
  vib->StopVibration();
  world.RunSeconds(0.5);
  EXPECT_EQ(haptics.played.size(), 4u);  // 0, 0.15, 0.3, 0.45 s
  for (auto kind : haptics.played) EXPECT_EQ(kind, services::HapticKind::LightImpact);
  haptics.Clear();
  // The second argument limits the run: taps at 0, 0.1, 0.2 and 0.3 s fit into 0.35 s, then
  // IsStart clears without a stop call.
  vib->StartVibration(0.1f, 0.35f);
  world.RunSeconds(1);
  EXPECT_EQ(haptics.played.size(), 4u);
  EXPECT_FALSE(vib->IsStart);
  haptics.Clear();
  Global::_isVibrationOn = false;
  vib->StartVibration(0.1f);
  vib->Onetime();
  world.RunSeconds(0.3);
  EXPECT_TRUE(haptics.played.empty());
  // The service holds a pointer to the local recorder, so it must be reset before the recorder
  // goes out of scope.
  services::HapticsService::Set(nullptr);
}
