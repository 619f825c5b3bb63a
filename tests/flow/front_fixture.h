// Boots the flow headless with scripted services up to the start screen built
// from the front content, for the start-screen and result tests.
#pragma once

#include <gtest/gtest.h>

#include "config/data_config.h"
#include "content/scenes/scene_registry.h"
#include "content/start/start_scene_content.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/services/scripted_ads.h"
#include "platform/services/scripted_remote_config.h"
#include "platform/services/service_hub.h"
#include "progression/start_screen.h"
#include "services/third_party_sdk.h"

struct FrontFixture {
  engine::World world;
  engine::LogCapture log;
  engine::ScriptedInput input;
  services::ScriptedAds* ads = nullptr;
  services::RecordingAnalytics* analytics = nullptr;

  FrontFixture() {
    engine::Debug::SetConsoleEnabled(false);
    auto& hub = world.GetSystem<services::ServiceHub>();
    hub.Install(std::make_unique<services::ScriptedRemoteConfig>());
    ads = &hub.Install(std::make_unique<services::ScriptedAds>());
    analytics = &hub.Install(std::make_unique<services::RecordingAnalytics>());
    hub.Install(std::make_unique<services::LoggedAttribution>());
    hub.Install(std::make_unique<services::LoggedSocialPlatform>());
    ::content::ClearSceneContent();
    ::content::RegisterGameScenes();
    ember::content::RegisterFrontContent();
    world.SetInputDriver(&input);
  }
  ~FrontFixture() {
    ::content::ClearSceneContent();
    engine::Debug::SetConsoleEnabled(true);
  }

  // Local tuning values, as the debug panel sets them.
  void UseLocalTuning() { DataConfig::SetDataConfigMode(1); }

  // Loads the game up to a settled start screen.
  void BootToStartScreen() {
    world.LoadScene("LoadingScene");
    ASSERT_TRUE(world.RunUntil([&] { return world.activeSceneName() == "StartScene"; }, 600));
    world.RunFrames(3);
    ASSERT_TRUE(ember::StartScene::instance);
  }

  engine::GameObject* Find(std::string_view name) { return world.Find(name); }

  // Presses and releases at the centre of a named active object.
  void Tap(std::string_view name) {
    engine::GameObject* go = Find(name);
    ASSERT_TRUE(go) << name;
    auto point = engine::ui::Layout::ScreenPointOf(go);
    ASSERT_TRUE(point) << name;
    input.Tap(*point);
    world.RunFrames(3);
  }
  void TapAt(engine::Vector2 point) {
    input.Tap(point);
    world.RunFrames(3);
  }
};
