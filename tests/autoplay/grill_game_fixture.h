// Boots the whole game headless in a fresh data directory, with the grill
// content, and lets the autoplay bot play it.
#pragma once

#include <optional>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "autoplay/bot.h"
#include "content/game_boot.h"
#include "content/grill/grill_content.h"
#include "content/start/start_scene_content.h"
#include "grill/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/render/camera.h"
#include "tests/temp_dir.h"

struct GrillGame {
  TempDir dir;  // declared first: removed after the world has closed its files
  engine::World world;
  autoplay::AutoplayBot bot;

  static autoplay::BotOptions Endless() {
    autoplay::BotOptions o;
    o.levels = 1000;
    return o;
  }
  // `prepare` runs in the fresh data directory before the game boots (stored
  // progress, local tuning values). `dataDir` starts the game again on the
  // directory of an earlier one.
  explicit GrillGame(autoplay::BotOptions options = Endless(),
                     const std::function<void()>& prepare = nullptr, uint64_t seed = 7,
                     std::optional<TempDir> dataDir = std::nullopt)
      : dir(dataDir ? std::move(*dataDir) : TempDir("ember-grill-test")), bot(world, options) {
    engine::Debug::SetConsoleEnabled(false);
    world.SetDataDir(dir);
    world.random().InitState(seed);
    if (prepare) {
      prepare();
      engine::PlayerPrefs::Save();
    }
    // What the game's boot registers: the start screen and shared screens, then the grill.
    ember::content::RegisterFrontContent();
    ember::content::RegisterGrillContent();
    content::BootOptions boot;
    boot.headless = true;
    content::BootGame(world, boot);
    world.SetInputDriver(&bot);
  }
  ~GrillGame() {
    world.SetInputDriver(nullptr);
    engine::Debug::SetConsoleEnabled(true);
  }

  // Plays until the bot has finished `levels` levels in all; false if it ran out of frames.
  bool PlayLevels(int levels, int maxFramesPerLevel = 99 * 180) {
    return world.RunUntil([&] { return static_cast<int>(bot.reports().size()) >= levels; },
                          maxFramesPerLevel * levels);
  }

  int Pref(const char* key, int fallback) { return engine::PlayerPrefs::GetInt(key, fallback); }

  // Runs frames until the predicate holds; false if `maxFrames` passed first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 99 * 120) {
    return world.RunUntil(done, maxFrames);
  }

  // The test's finger takes over from the bot and holds the flame still on
  // the named food for `frames` frames, then stays down. The flame rides the
  // stage's touchDistance_2 above the finger, so the press lands below the
  // food. Answers the food, or null when there is none.
  engine::GameObject* HoldFlameOn(engine::ScriptedInput& finger, const char* food, int frames) {
    engine::GameObject* target = world.Find(food);
    engine::Camera* camera = engine::Camera::main();
    if (!target || !camera || !ember::GameManager::instance) return nullptr;
    world.SetInputDriver(&finger);
    engine::Vector3 s = camera->WorldToScreenPoint(target->transform().position());
    finger.Release();
    finger.Hold(3);
    finger.Press({s.x, s.y - ember::GameManager::instance->touchDistance_2});
    finger.Hold(frames);
    world.RunFrames(frames + 6);
    return target;
  }

  // Local tuning values answer from the store (set before boot).
  static void LocalTuning() { engine::PlayerPrefs::SetInt("DataConfigMode", 1); }

  // The analytics lines written so far (one JSON object per line).
  std::vector<std::string> AnalyticsLines() {
    std::vector<std::string> lines;
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (entry.path().filename().string().find("analytics") == std::string::npos) continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
  }
};
