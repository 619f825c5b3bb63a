// Boots the whole game headless on a level whose process list is given, lets
// the bot play up to the wanted mini-game and then hands the finger to the
// test's script, so a mini-game is played through input exactly as a player
// would play it.
#pragma once

#include <functional>
#include <string>

#include "../autoplay/grill_game_fixture.h"
#include "config/data_config.h"
#include "flow/process_manager.h"
#include "platform/engine/input.h"
#include "platform/engine/resources.h"
#include "progression/ui_mask.h"

struct SingleProcessGame : GrillGame {
  static constexpr int kTableId = 77;
  engine::ScriptedInput input;

  // `processes`: the level's list as a table line ("9,4,5"); `tuning` sets
  // local tuning values before boot.
  explicit SingleProcessGame(const std::string& processes,
                             const std::function<void()>& tuning = nullptr, uint64_t seed = 7)
      : GrillGame(Endless(), Prepare(processes, tuning), seed) {}
  ~SingleProcessGame() {
    engine::Resources::UnregisterText("ProcessLevelTable" + std::to_string(kTableId));
  }

  // Plays until the process of `type` is running, then the script has the finger.
  bool ReachProcess(ProcessType type, int maxFrames = 99 * 120) {
    bool reached = RunUntil(
        [&] {
          return ProcessManager::instance && ProcessManager::instance->curProcessType == type &&
                 ProcessManager::instance->curProcessObject;
        },
        maxFrames);
    world.SetInputDriver(&input);
    // The screen mask is still uncovering the new process: a press would land on it.
    RunUntil(
        [] {
          auto* mask = ember::UIMask::instance.get();
          return !mask || !mask->maskOverlay01 || !mask->maskOverlay01->activeInHierarchy();
        },
        200);
    world.RunFrames(2);
    return reached;
  }
  // Gives the finger back to the bot.
  void BotPlays() { world.SetInputDriver(&bot); }

  // Presses at `p` and holds for `frames` frames.
  void PressAndHold(engine::Vector2 p, int frames) {
    input.Press(p);
    input.Hold(frames);
    world.RunFrames(frames + 1);
  }
  void Release() {
    input.Release();
    world.RunFrames(1);
  }
  // How many post-step events of `step` were logged.
  int PostSteps(int step) {
    std::string value = "\"now_step_string\":\"" + std::to_string(step) + "\"";
    int n = 0;
    for (const std::string& line : AnalyticsLines())
      if (line.find("\"post_step\"") != std::string::npos && line.find(value) != std::string::npos)
        ++n;
    return n;
  }

 private:
  static std::function<void()> Prepare(const std::string& processes,
                                       const std::function<void()>& tuning) {
    return [processes, tuning] {
      LocalTuning();
      DataConfig::SetBurner_SetProcessLevelTableID(kTableId);
      engine::PlayerPrefs::SetInt("currentLevel", 5);
      engine::Resources::RegisterText("ProcessLevelTable" + std::to_string(kTableId),
                                      "Key,Processes\nLevel5," + processes + "\n");
      if (tuning) tuning();
    };
  }
};
