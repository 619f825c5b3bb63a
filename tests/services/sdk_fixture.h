// A world with scripted outside services and a façade, for the façade's tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/services/scripted_ads.h"
#include "platform/services/scripted_remote_config.h"
#include "platform/services/service_hub.h"
#include "services/third_party_sdk.h"

struct SdkFixture {
  engine::World world;
  engine::LogCapture log;
  services::ScriptedRemoteConfig* remote = nullptr;
  services::ScriptedAds* ads = nullptr;
  services::RecordingAnalytics* analytics = nullptr;
  services::LoggedAttribution* attribution = nullptr;
  services::LoggedSocialPlatform* social = nullptr;
  ThirdPartySDK* sdk = nullptr;

  SdkFixture() {
    engine::Debug::SetConsoleEnabled(false);
    // The scenes the façade loads; empty ones keep these tests to the façade.
    for (const char* scene : {"StartScene", "GameScene"})
      engine::SceneManager::RegisterScene(scene, [] {});
    auto& hub = world.GetSystem<services::ServiceHub>();
    remote = &hub.Install(std::make_unique<services::ScriptedRemoteConfig>());
    ads = &hub.Install(std::make_unique<services::ScriptedAds>());
    analytics = &hub.Install(std::make_unique<services::RecordingAnalytics>());
    attribution = &hub.Install(std::make_unique<services::LoggedAttribution>());
    social = &hub.Install(std::make_unique<services::LoggedSocialPlatform>());
  }
  ~SdkFixture() { engine::Debug::SetConsoleEnabled(true); }

  // Creates the façade; `frames` frames later the start-up has run that far.
  ThirdPartySDK* Start(int frames = 4) {
    sdk = engine::GameObject::Create("ThirdPartySDK")->AddComponent<ThirdPartySDK>();
    world.RunFrames(frames);
    return sdk;
  }
  // The ad service reports initialised (the façade then loads its adverts).
  void AdsInitialized() { ads->events().initialized(); }
};
