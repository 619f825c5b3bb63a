// Boots the whole game headless in a fresh data directory with local tuning
// values that put the mini-games under test on level 1, and drives the finger
// through a script, as a player would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "config/data_config.h"
#include "content/game_boot.h"
#include "flow/process_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/ui_layout.h"
#include "tests/temp_dir.h"

struct MiniGameFixture {
  TempDir dir{"ember-grill-mg"};  // declared first: removed after the world
  engine::World world;
  engine::ScriptedInput input;
  engine::LogCapture log;
  std::vector<std::string> texts_;

  // `tune` sets local tuning values before the boot; the default plays only
  // the built-in order (no process table) with every interval at 0.
  explicit MiniGameFixture(const std::function<void()>& tune) {
    engine::Debug::SetConsoleEnabled(false);
    world.SetDataDir(dir);
    world.random().InitState(7);
    world.MakeCurrent();
    engine::PlayerPrefs::SetInt("DataConfigMode", 1);
    DataConfig::SetBurner_SetProcessLevelTableID(999);
    for (auto* interval :
         {&DataConfig::SetBurner_WasshingUpInterval, &DataConfig::SetBurner_TableCleaningInterval})
      interval(0);
    if (tune) tune();
    engine::PlayerPrefs::Save();
    content::BootOptions boot;
    boot.headless = true;
    content::BootGame(world, boot);
    world.SetInputDriver(&input);
  }
  ~MiniGameFixture() {
    for (const auto& name : texts_) engine::Resources::UnregisterText(name);
    world.SetInputDriver(nullptr);
    engine::Debug::SetConsoleEnabled(true);
  }

  // A text table the game reads in place of the asset (dropped with the fixture).
  void UseText(const std::string& name, const std::string& content) {
    engine::Resources::RegisterText(name, content);
    texts_.push_back(name);
  }
  // The level plays these processes (a process table of its own).
  void UseProcesses(const std::string& list) {
    DataConfig::SetBurner_SetProcessLevelTableID(77);
    UseText("ProcessLevelTable77", "Key,Processes\nLevel1," + list + "\n");
  }

  // From the start screen into the level's first process.
  void StartLevel() {
    ASSERT_TRUE(world.RunUntil([&] { return world.activeSceneName() == "StartScene"; }, 900));
    world.RunFrames(30);
    input.Tap({270, 300});
    ASSERT_TRUE(world.RunUntil([&] { return world.activeSceneName() == "GameScene"; }, 600));
  }

  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    return world.RunUntil(done, maxFrames);
  }
  int CurrentProcess() {
    return ProcessManager::instance ? static_cast<int>(ProcessManager::instance->curProcessType)
                                    : 0;
  }
  engine::GameObject* Find(std::string_view name) { return world.Find(name); }
  void Tap(std::string_view name) {
    engine::GameObject* go = Find(name);
    ASSERT_TRUE(go) << name;
    auto point = engine::ui::Layout::ScreenPointOf(go);
    ASSERT_TRUE(point) << name;
    input.Tap(*point);
    world.RunFrames(3);
  }

  // Drags the finger down a zigzag over the screen rectangle, `rows` passes.
  void Sweep(engine::Vector2 lo, engine::Vector2 hi, int rows, int framesPerPass = 24) {
    input.Press({lo.x, hi.y});
    world.RunFrames(2);
    for (int r = 0; r < rows; ++r) {
      float y = hi.y - (hi.y - lo.y) * r / std::max(1, rows - 1);
      input.MoveTo({r % 2 ? lo.x : hi.x, y}, framesPerPass);
      world.RunFrames(framesPerPass);
    }
  }
};
