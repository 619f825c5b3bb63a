/*
 * Plays and stops the game's audio sources through small named methods that lead to Play and Stop,
 * where the sound switch must be on and the source set. Some starters ask Playing first, so that a
 * repeated request does not start the sound again. Awake makes the first manager the shared
 * instance and has it listen for scene loads; OnSceneLoaded then removes the copies that later
 * scenes bring, and OnDestroy undoes the registration. When the switch changes, OnSoundChange
 * looks after the motor loop alone and asks the motorRunning callback whether it should come back.
 */
#include "flow/sound_manager.h"

#include "flow/global.h"
#include "platform/engine/audio/audio_source.h"

namespace ember {

namespace {
// The constant exists only to run the registration during static initialisation. The hook drops
// the callback on a world reset, so an answer tied to the former world is not asked again.
const int kResetHook = engine::World::AddResetHook([] { SoundManager::motorRunning = nullptr; });
}  // namespace

bool SoundManager::SoundOn() {
  return Global::_isSoundOn;
}

// An unset source counts as not playing, so callers need no null test of their own.
bool SoundManager::Playing(const Source& source) {
  return source && source->isPlaying();
}

// A request made while the switch is off is dropped, not kept: turning the sound on later does not
// bring it back.
void SoundManager::Play(const Source& source) {
  if (SoundOn() && source) source->Play();
}

// The switch gates stops too, so this does nothing once sound is off. OnSoundChange therefore
// calls the motor's source directly.
void SoundManager::Stop(const Source& source) {
  if (SoundOn() && source) source->Stop();
}

void SoundManager::Awake() {
  // A later copy leaves here without becoming primary and without a listener, so only the first
  // manager reacts to scene loads.
  if (instance) return;
  instance = this;
  primary_ = true;
  // Only an object without a parent is marked to outlive scene loads; under a parent its lifetime
  // is the parent's.
  if (!transform().parent()) engine::DontDestroyOnLoad(gameObject());
  // The listener can be called after this object is gone, so it holds a Ref and tests it instead
  // of capturing this.
  engine::Ref<SoundManager> self(this);
  sceneListener_ = engine::SceneManager::AddSceneLoadedListener([self](const std::string&) {
    if (self) self->OnSceneLoaded();
  });
}

void SoundManager::OnDestroy() {
  // Copies removed by OnSceneLoaded pass through here as well. They have no listener to remove,
  // and the next test keeps them from clearing the instance that is still in use.
  if (primary_ && sceneListener_) engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
  if (instance.get() == this) instance = nullptr;
}

// Each scene may carry its own copy; from the second load on the copies go and
// the first manager keeps playing across scenes.
void SoundManager::OnSceneLoaded() {
  // The first load seen makes count 1 and returns; the second makes it 2 and the search for copies
  // runs, as it does on each load after that.
  ++count;
  if (count < 2) return;
  // Copies are found by tag, not by component, so a manager object needs the "SoundManager" tag to
  // be removed here.
  for (engine::GameObject* other : world().FindGameObjectsWithTag("SoundManager"))
    if (other != gameObject()) engine::Destroy(other);
}

// Gives the address of the field, not the source in it, so a caller can fill or replace the
// source. The pointer is good only as long as this manager lives. Names must match exactly,
// including case.
SoundManager::Source* SoundManager::SourceByName(std::string_view name) {
  struct Entry {
    std::string_view name;
    // A pointer to member names the field without an object, so one constant table serves
    // whichever manager makes the call.
    Source SoundManager::*field;
  };
  // A new source field needs a row here, or looking it up by name gives null.
  static constexpr Entry kSources[] = {
      {"FLAME_attack", &SoundManager::FLAME_attack},
      {"FLAME_HIT_attack", &SoundManager::FLAME_HIT_attack},
      {"FLAME_HIT_BURNT", &SoundManager::FLAME_HIT_BURNT},
      {"FLAME_HIT_Excellent", &SoundManager::FLAME_HIT_Excellent},
      {"FLAME_HIT_loop", &SoundManager::FLAME_HIT_loop},
      {"FLAME_loop", &SoundManager::FLAME_loop},
      {"turntable_motor_loop", &SoundManager::turntable_motor_loop},
      {"CLOSE", &SoundManager::CLOSE},
      {"emotion_bad", &SoundManager::emotion_bad},
      {"emotion_good", &SoundManager::emotion_good},
      {"NOTICE", &SoundManager::NOTICE},
      {"OK", &SoundManager::OK},
      {"SELECT", &SoundManager::SELECT},
      {"SELECT_callbell", &SoundManager::SELECT_callbell},
      {"pay_coin", &SoundManager::pay_coin},
      {"Failure_jingle", &SoundManager::Failure_jingle},
      {"get_coin", &SoundManager::get_coin},
      {"RESULT_1_STAR", &SoundManager::RESULT_1_STAR},
      {"RESULT_2_STAR", &SoundManager::RESULT_2_STAR},
      {"RESULT_3_STAR", &SoundManager::RESULT_3_STAR},
      {"RESULT_1_STAR_2", &SoundManager::RESULT_1_STAR_2},
      {"RESULT_2_STAR_2", &SoundManager::RESULT_2_STAR_2},
      {"RESULT_3_STAR_2", &SoundManager::RESULT_3_STAR_2},
      {"SEASONING_KETCHUP_attack", &SoundManager::SEASONING_KETCHUP_attack},
      {"SEASONING_KETCHUP_loop", &SoundManager::SEASONING_KETCHUP_loop},
      {"SEASONING_PEPPER_loop", &SoundManager::SEASONING_PEPPER_loop},
      {"SEASONING_SOLT_loop", &SoundManager::SEASONING_SOLT_loop},
      {"Coins22", &SoundManager::Coins22},
      {"Pop6", &SoundManager::Pop6},
      {"Positive5", &SoundManager::Positive5},
      {"PrizeWheelSpin2Reward", &SoundManager::PrizeWheelSpin2Reward},
      {"cash_note", &SoundManager::cash_note},
      {"cash_coin", &SoundManager::cash_coin},
      {"cash_back", &SoundManager::cash_back},
      {"cash_full", &SoundManager::cash_full},
      {"cash_register", &SoundManager::cash_register},
      {"KNIFE_touch", &SoundManager::KNIFE_touch},
      {"KNIFE_shine", &SoundManager::KNIFE_shine},
      {"WATER_POUR_loop", &SoundManager::WATER_POUR_loop},
      {"WATER_GLASS_hit", &SoundManager::WATER_GLASS_hit},
      {"FoodPuzzle_door_open", &SoundManager::FoodPuzzle_door_open},
      {"FoodPuzzle_door_close", &SoundManager::FoodPuzzle_door_close},
      {"FoodPuzzle_pick", &SoundManager::FoodPuzzle_pick},
      {"FoodPuzzle_put", &SoundManager::FoodPuzzle_put},
      {"FoodPuzzle_pop", &SoundManager::FoodPuzzle_pop},
      {"FoodPuzzle_shelf", &SoundManager::FoodPuzzle_shelf},
      {"FoodPuzzle_clear", &SoundManager::FoodPuzzle_clear},
      {"FoodPuzzle_timeout", &SoundManager::FoodPuzzle_timeout},
      {"WashingUp_Water", &SoundManager::WashingUp_Water},
      {"Sparkle_Clean", &SoundManager::Sparkle_Clean},
      {"Rag_Wipe", &SoundManager::Rag_Wipe},
      {"CUT_chop", &SoundManager::CUT_chop},
      {"CUT_slice", &SoundManager::CUT_slice},
      {"CUT_board", &SoundManager::CUT_board},
      {"CUT_bowl", &SoundManager::CUT_bowl},
      {"FOOD_flick", &SoundManager::FOOD_flick},
      {"FOOD_back", &SoundManager::FOOD_back},
  };
  for (const Entry& e : kSources)
    if (e.name == name) return &(this->*e.field);
  // Null means an unknown name. A known name whose source is not set yet still gives a valid
  // pointer, to an empty Ref.
  return nullptr;
}

void SoundManager::PlaySound_FLAME_attack() {
  Play(FLAME_attack);
}
void SoundManager::StopSound_FLAME_attack() {
  Stop(FLAME_attack);
}
void SoundManager::PlaySound_FLAME_loop() {
  // The attack sound leads into the loop: repeated calls do nothing while the attack plays, then
  // start the loop once, and after that find the loop playing.
  if (Playing(FLAME_attack) || Playing(FLAME_loop)) return;
  Play(FLAME_loop);
}
void SoundManager::StopSound_FLAME_loop() {
  Stop(FLAME_loop);
}
void SoundManager::PlaySound_FLAME_HIT_attack() {
  Play(FLAME_HIT_attack);
}
void SoundManager::PlaySound_FLAME_HIT_loop() {
  // The same hand-over as for the plain flame: the loop waits until the hit attack has ended.
  if (Playing(FLAME_HIT_attack) || Playing(FLAME_HIT_loop)) return;
  Play(FLAME_HIT_loop);
}
void SoundManager::StopSound_FLAME_HIT_loop() {
  Stop(FLAME_HIT_loop);
}
void SoundManager::PlaySound_FLAME_HIT_BURNT() {
  // Repeated calls let the sound run to its end instead of starting it over.
  if (!Playing(FLAME_HIT_BURNT)) Play(FLAME_HIT_BURNT);
}
void SoundManager::StopSound_FLAME_HIT_BURNT() {
  if (Playing(FLAME_HIT_BURNT)) Stop(FLAME_HIT_BURNT);
}
void SoundManager::PlaySound_BurnerProcess_Excellent() {
  Play(FLAME_HIT_Excellent);
}
void SoundManager::PlaySound_turntable_motor_loop() {
  // Both the start of the Burner phase and the delayed restart after a switch change come here;
  // the test keeps the second from restarting a running motor.
  if (!Playing(turntable_motor_loop)) Play(turntable_motor_loop);
}
void SoundManager::StopSound_turntable_motor_loop() {
  Stop(turntable_motor_loop);
}

void SoundManager::PlaySound_RESULT_1_STAR(int variant) {
  // The method chosen gives the star count and the variant picks one of its two jingles, so one
  // call plays at most one sound.
  if (variant == 1) Play(RESULT_1_STAR);
  if (variant == 2) Play(RESULT_1_STAR_2);
}
void SoundManager::PlaySound_RESULT_2_STAR(int variant) {
  if (variant == 1) Play(RESULT_2_STAR);
  if (variant == 2) Play(RESULT_2_STAR_2);
}
void SoundManager::PlaySound_RESULT_3_STAR(int variant) {
  if (variant == 1) Play(RESULT_3_STAR);
  if (variant == 2) Play(RESULT_3_STAR_2);
}
void SoundManager::PlaySound_Failure_jingle(int variant) {
  if (variant == 1) Play(Failure_jingle);
}

void SoundManager::PlaySound_SEASONING_KETCHUP_attack() {
  Play(SEASONING_KETCHUP_attack);
}
void SoundManager::StopSound_SEASONING_KETCHUP_attack() {
  Stop(SEASONING_KETCHUP_attack);
}
// Unlike the flame loops, the seasoning loops have no Playing test: with sound on, each call
// reaches the source's Play again.
void SoundManager::PlaySound_SEASONING_KETCHUP_loop() {
  Play(SEASONING_KETCHUP_loop);
}
void SoundManager::StopSound_SEASONING_KETCHUP_loop() {
  Stop(SEASONING_KETCHUP_loop);
}
void SoundManager::PlaySound_SEASONING_PEPPER_loop() {
  Play(SEASONING_PEPPER_loop);
}
void SoundManager::StopSound_SEASONING_PEPPER_loop() {
  Stop(SEASONING_PEPPER_loop);
}
void SoundManager::PlaySound_SEASONING_SOLT_loop() {
  Play(SEASONING_SOLT_loop);
}
void SoundManager::StopSound_SEASONING_SOLT_loop() {
  Stop(SEASONING_SOLT_loop);
}

void SoundManager::PlaySound_CLOSE() {
  Play(CLOSE);
}
void SoundManager::PlaySound_emotion_bad() {
  Play(emotion_bad);
}
void SoundManager::PlaySound_emotion_good() {
  Play(emotion_good);
}
void SoundManager::PlaySound_NOTICE() {
  Play(NOTICE);
}
void SoundManager::PlaySound_OK() {
  Play(OK);
}
void SoundManager::PlaySound_SELECT() {
  Play(SELECT);
}
void SoundManager::PlaySound_SELECT_callbell() {
  Play(SELECT_callbell);
}
void SoundManager::PlaySound_pay_coin() {
  Play(pay_coin);
}
void SoundManager::PlaySound_get_coin() {
  Play(get_coin);
}
void SoundManager::PlaySound_Coins22() {
  Play(Coins22);
}
void SoundManager::PlaySound_Sparkle_Clean() {
  Play(Sparkle_Clean);
}
void SoundManager::PlaySound_Rag_Wipe() {
  if (!Playing(Rag_Wipe)) Play(Rag_Wipe);
}
void SoundManager::PlaySound_Pop6() {
  Play(Pop6);
}
void SoundManager::PlaySound_Positive5() {
  Play(Positive5);
}
void SoundManager::PlaySound_PrizeWheelSpin2Reward() {
  Play(PrizeWheelSpin2Reward);
}
void SoundManager::PlaySound_cash_note() {
  Play(cash_note);
}
void SoundManager::PlaySound_cash_coin() {
  Play(cash_coin);
}
void SoundManager::PlaySound_cash_back() {
  Play(cash_back);
}
void SoundManager::PlaySound_cash_full() {
  Play(cash_full);
}
void SoundManager::PlaySound_cash_register() {
  Play(cash_register);
}
void SoundManager::PlaySound_KNIFE_touch() {
  Play(KNIFE_touch);
}
void SoundManager::PlaySound_KNIFE_shine() {
  Play(KNIFE_shine);
}
void SoundManager::PlaySound_WATER_POUR_loop() {
  // Can be asked for again and again while water runs; only a call that finds the loop silent
  // starts it.
  if (!Playing(WATER_POUR_loop)) Play(WATER_POUR_loop);
}
void SoundManager::StopSound_WATER_POUR_loop() {
  Stop(WATER_POUR_loop);
}
void SoundManager::PlaySound_WATER_GLASS_hit() {
  Play(WATER_GLASS_hit);
}

void SoundManager::PlaySound_FoodPuzzle_door_open() {
  Play(FoodPuzzle_door_open);
}

void SoundManager::PlaySound_FoodPuzzle_door_close() {
  Play(FoodPuzzle_door_close);
}

void SoundManager::PlaySound_FoodPuzzle_pick() {
  Play(FoodPuzzle_pick);
}

void SoundManager::PlaySound_FoodPuzzle_put() {
  Play(FoodPuzzle_put);
}

void SoundManager::PlaySound_FoodPuzzle_pop() {
  Play(FoodPuzzle_pop);
}

void SoundManager::PlaySound_FoodPuzzle_shelf() {
  Play(FoodPuzzle_shelf);
}

void SoundManager::PlaySound_FoodPuzzle_clear() {
  Play(FoodPuzzle_clear);
}

void SoundManager::PlaySound_FoodPuzzle_timeout() {
  Play(FoodPuzzle_timeout);
}

void SoundManager::PlaySound_CUT_slice() {
  Play(CUT_slice);
}

void SoundManager::PlaySound_CUT_board() {
  Play(CUT_board);
}

void SoundManager::PlaySound_CUT_bowl() {
  Play(CUT_bowl);
}

void SoundManager::PlaySound_FOOD_flick() {
  Play(FOOD_flick);
}

void SoundManager::PlaySound_FOOD_back() {
  Play(FOOD_back);
}

void SoundManager::OnSoundChange() {
  if (!SoundOn()) {
    // Not gated: the switch has just gone off.
    if (turntable_motor_loop) turntable_motor_loop->Stop();
    return;
  }
  // Outside a level the callback is empty, and calling an empty std::function throws, so it is
  // tested before it is asked.
  if (motorRunning && motorRunning()) StartCoroutine(RestartMotorLater());
}

// Play reads the switch again after the wait, so turning sound off within the 0.3 s leaves the
// motor silent. Switching off and on quickly may queue two restarts, but the second finds the loop
// playing and does nothing.
engine::Task SoundManager::RestartMotorLater() {
  co_await engine::Seconds(0.3);
  PlaySound_turntable_motor_loop();
}

}  // namespace ember
