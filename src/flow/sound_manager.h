// Every game sound goes through the one persistent sound manager: one audio
// source per sound, and the player's sound switch gates every play and stop.
#pragma once

#include <functional>

#include "platform/engine/engine.h"

namespace engine {
class AudioSource;
}

namespace ember {

class SoundManager : public engine::Component {
 public:
  using Source = engine::Ref<engine::AudioSource>;

  static inline engine::Ref<SoundManager> instance;

  // One source per sound.
  Source FLAME_attack, FLAME_HIT_attack, FLAME_HIT_BURNT, FLAME_HIT_Excellent, FLAME_HIT_loop,
      FLAME_loop, turntable_motor_loop, CLOSE, emotion_bad, emotion_good, NOTICE, OK, SELECT,
      SELECT_callbell, pay_coin, Failure_jingle, get_coin, RESULT_1_STAR, RESULT_2_STAR,
      RESULT_3_STAR, RESULT_1_STAR_2, RESULT_2_STAR_2, RESULT_3_STAR_2, SEASONING_KETCHUP_attack,
      SEASONING_KETCHUP_loop, SEASONING_PEPPER_loop, SEASONING_SOLT_loop, Coins22, Pop6, Positive5,
      PrizeWheelSpin2Reward;
  // The cash register's.
  Source cash_note, cash_coin, cash_back, cash_full, cash_register;
  // Knife sharpening and pouring water.
  Source KNIFE_touch, KNIFE_shine, WATER_POUR_loop, WATER_GLASS_hit;
  // The food puzzle: the fridge door, picking up and putting down a food, a
  // shelf's pops, a completed shelf, the level cleared and the time run out.
  Source FoodPuzzle_door_open, FoodPuzzle_door_close, FoodPuzzle_pick, FoodPuzzle_put,
      FoodPuzzle_pop, FoodPuzzle_shelf, FoodPuzzle_clear, FoodPuzzle_timeout;
  // The kitchen mini-games' own: the hose's water (played by the washing-up
  // sound manager from this clip), a sparkle when something is clean, the rag.
  Source WashingUp_Water, Sparkle_Clean, Rag_Wipe;
  // The kitchen board games: the knife's chop (the knife plays its own), a
  // food split by the knife, the board sliding
  // and tipping, food landing in the bowl; a food flicked off the tray, the
  // camera swinging back when the picking is done.
  Source CUT_chop, CUT_slice, CUT_board, CUT_bowl, FOOD_flick, FOOD_back;
  int count = 0;  // scene loads seen

  // The source field of a sound by its name ("FLAME_loop"), or null.
  Source* SourceByName(std::string_view name);

  void PlaySound_FLAME_attack();
  void StopSound_FLAME_attack();
  void PlaySound_FLAME_loop();  // not while the attack or the loop plays
  void StopSound_FLAME_loop();
  void PlaySound_FLAME_HIT_attack();
  void PlaySound_FLAME_HIT_loop();  // not while the hit attack or the hit loop plays
  void StopSound_FLAME_HIT_loop();
  void PlaySound_FLAME_HIT_BURNT();  // not while playing
  void StopSound_FLAME_HIT_BURNT();  // only while playing
  void PlaySound_BurnerProcess_Excellent();
  void PlaySound_turntable_motor_loop();  // not while playing
  void StopSound_turntable_motor_loop();
  // Variant 1 plays the first jingle, 2 the second, anything else nothing.
  void PlaySound_RESULT_1_STAR(int variant);
  void PlaySound_RESULT_2_STAR(int variant);
  void PlaySound_RESULT_3_STAR(int variant);
  void PlaySound_Failure_jingle(int variant);  // variant 1 only
  void PlaySound_SEASONING_KETCHUP_attack();
  void StopSound_SEASONING_KETCHUP_attack();
  void PlaySound_SEASONING_KETCHUP_loop();
  void StopSound_SEASONING_KETCHUP_loop();
  void PlaySound_SEASONING_PEPPER_loop();
  void StopSound_SEASONING_PEPPER_loop();
  void PlaySound_SEASONING_SOLT_loop();
  void StopSound_SEASONING_SOLT_loop();
  void PlaySound_CLOSE();
  void PlaySound_emotion_bad();
  void PlaySound_emotion_good();
  void PlaySound_NOTICE();
  void PlaySound_OK();
  void PlaySound_SELECT();
  void PlaySound_SELECT_callbell();
  void PlaySound_pay_coin();
  void PlaySound_get_coin();
  void PlaySound_Coins22();
  void PlaySound_Pop6();
  void PlaySound_Positive5();
  void PlaySound_PrizeWheelSpin2Reward();
  // The cash register: a note or a coin laid on the counter, a piece taken
  // back, a tap on a full counter, the right change.
  void PlaySound_cash_note();
  void PlaySound_cash_coin();
  void PlaySound_cash_back();
  void PlaySound_cash_full();
  void PlaySound_cash_register();
  void PlaySound_KNIFE_touch();      // the blade meets the whetstone
  void PlaySound_KNIFE_shine();      // the sharp knife flashes
  void PlaySound_WATER_POUR_loop();  // not while playing
  void StopSound_WATER_POUR_loop();
  void PlaySound_WATER_GLASS_hit();  // the stream starts landing in the glass
  void PlaySound_FoodPuzzle_door_open();
  void PlaySound_FoodPuzzle_door_close();
  void PlaySound_FoodPuzzle_pick();
  void PlaySound_FoodPuzzle_put();
  void PlaySound_FoodPuzzle_pop();
  void PlaySound_FoodPuzzle_shelf();
  void PlaySound_FoodPuzzle_clear();
  void PlaySound_FoodPuzzle_timeout();
  void PlaySound_Sparkle_Clean();
  void PlaySound_Rag_Wipe();  // not while the last swish plays
  void PlaySound_CUT_slice();
  void PlaySound_CUT_board();
  void PlaySound_CUT_bowl();
  void PlaySound_FOOD_flick();
  void PlaySound_FOOD_back();

  // After the settings changed the sound switch: off stops the motor loop at
  // once; on restarts it 0.3 s later while a Burner phase runs.
  void OnSoundChange();
  // Whether the griddle's motor should be heard now (a Burner phase runs);
  // the grill stage answers it, nothing does outside a level.
  static inline std::function<bool()> motorRunning;

  void Awake() override;
  void OnDestroy() override;

 private:
  static bool SoundOn();
  static bool Playing(const Source& source);
  void Play(const Source& source);
  void Stop(const Source& source);
  void OnSceneLoaded();
  engine::Task RestartMotorLater();
  int sceneListener_ = 0;
  bool primary_ = false;
};

}  // namespace ember
