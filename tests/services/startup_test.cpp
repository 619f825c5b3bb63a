/*
 * Follows the façade from creation to the start screen, with each outside service scripted. The
 * dependency check comes first; when it passes, defaults are set, analytics is enabled and the
 * remote values are fetched, and when it fails the in-app defaults serve instead. Either way the
 * start screen must load, while attribution and ads begin without waiting for the answer. Values
 * and hold flags on the scripted services must be set before Start, because the first frame
 * already uses them.
 */
#include <gtest/gtest.h>

#include "config/data_config.h"
#include "platform/engine/prefs/prefs.h"
#include "sdk_fixture.h"

using namespace engine;
using services::FetchFailureReason;
using services::LastFetchStatus;
using services::TaskOutcome;

namespace {

TEST(Startup, OrderOfTheFirstFrameAndOfInitialisation) {
  SdkFixture f;
  // Leaves the fetch unanswered, so the state between initialisation and the first scene can be
  // inspected.
  f.remote->holdFetches = true;
  f.Start(1);
  // Attribution and ads start in the first frame, before the check answers.
  EXPECT_EQ(f.attribution->connects, 1);
  // Casting to a reference throws if the hub holds another kind of notification service, so a
  // wrong set-up fails here and not in a later check.
  auto& notifications = dynamic_cast<services::RecordingNotifications&>(
      f.world.GetSystem<services::ServiceHub>().notifications());
  EXPECT_EQ(notifications.calls,
            (std::vector<std::string>{
                "RegisterChannel ember_hall Ember Hall Channel Generic notifications"}));
  // Only the start of the call is compared, because the key itself follows it.
  EXPECT_EQ(f.ads->calls.front().rfind("SetSdkKey ", 0), 0u);
  EXPECT_EQ(f.ads->calls.at(1), "Initialize");
  EXPECT_TRUE(f.sdk->Ads_Initialized);
  EXPECT_EQ(f.remote->calls,
            (std::vector<std::string>{"CheckDependencies", "SetDefaults", "Fetch"}));
  EXPECT_EQ(f.remote->lastCacheExpiry, 0);
  EXPECT_TRUE(f.sdk->isServicesInitialized);
  EXPECT_EQ(f.sdk->dependencyStatus, 0);
  EXPECT_TRUE(f.analytics->collectionEnabled);
  EXPECT_EQ(f.analytics->sessionTimeoutSeconds, 1800);
  EXPECT_LT(f.log.lines().size(), 1000u);
  // An index of -1 means the line was not found. The chain below needs the first index to be at
  // least 0 and the others to rise, so a missing line fails it as surely as a wrong order.
  int configured = -1, enabling = -1, fetching = -1;
  for (int i = 0; i < static_cast<int>(f.log.lines().size()); ++i) {
    const std::string& l = f.log.lines()[i];
    if (l.find("-------------------------------RemoteConfig configured and ready!") !=
        std::string::npos)
      configured = i;
    if (l.find("-------------------------------Enabling data collection.") != std::string::npos)
      enabling = i;
    if (l.find("-------------------------------Fetching data...") != std::string::npos)
      fetching = i;
  }
  EXPECT_TRUE(configured >= 0 && configured < enabling && enabling < fetching);
  EXPECT_EQ(f.world.pendingSceneName(), "");  // still waiting for the fetch
  EXPECT_EQ(f.remote->defaults().size(), 62u);
  // Reading a variant as the wrong type throws, so these two lines check that a whole number is
  // kept as a 64-bit integer and a rate as a double.
  EXPECT_EQ(std::get<int64_t>(f.remote->defaults().at("Burner_ProcessSpeed_BurnerProcess")), 1);
  EXPECT_EQ(std::get<double>(f.remote->defaults().at("OfferBonusRate")), 25.0);
}

// One way a fetch can end, the lines it must log, and whether fetched values are activated
// afterwards.
struct FetchCase {
  const char* what;
  TaskOutcome outcome;
  LastFetchStatus status;
  FetchFailureReason reason;
  std::vector<std::string> lines;
  bool activates;
};

TEST(Startup, EveryFetchOutcomeStillLoadsStartScene) {
  const std::vector<FetchCase> cases = {
      {"success",
       TaskOutcome::Completed,
       LastFetchStatus::Success,
       FetchFailureReason::Unknown,
       {"Fetch completed successfully!"},
       true},
      {"cancelled, pending",
       TaskOutcome::Canceled,
       LastFetchStatus::Pending,
       FetchFailureReason::Unknown,
       {"Fetch canceled.", "Latest Fetch call still pending."},
       false},
      {"throttled",
       TaskOutcome::Faulted,
       LastFetchStatus::Failure,
       FetchFailureReason::Throttled,
       {"Fetch encountered an error.", "Fetch throttled until "},
       false},
      {"failed",
       TaskOutcome::Faulted,
       LastFetchStatus::Failure,
       FetchFailureReason::Error,
       {"Fetch encountered an error.", "Fetch failed for unknown reason"},
       false},
      {"failed, other reason",
       TaskOutcome::Faulted,
       LastFetchStatus::Failure,
       FetchFailureReason::Unknown,
       {"Fetch encountered an error."},
       false},
  };
  for (const FetchCase& c : cases) {
    SCOPED_TRACE(c.what);
    SdkFixture f;
    f.remote->nextFetch = {c.outcome, c.status, c.reason, 1'700'000'000'000};
    f.remote->holdActivation = true;  // the start screen must not wait for the activation
    f.Start(3);
    for (const std::string& line : c.lines)
      EXPECT_TRUE(f.log.Contains("-------------------------------" + line)) << line;
    // The activation is still held at this point, so the scene can only have been loaded by the
    // end of the fetch itself.
    EXPECT_EQ(f.world.activeSceneName(), "StartScene");
    EXPECT_FALSE(f.log.Contains("Remote data loaded and ready"));
    f.remote->ReleaseActivations();
    f.world.RunFrames(2);
    // Once released, only the successful fetch reports its data as loaded; the other outcomes
    // never requested an activation.
    EXPECT_EQ(f.log.Contains("Remote data loaded and ready (last fetch time "), c.activates);
    // The throttling line belongs to that one reason and must appear once, not again after the
    // release.
    EXPECT_EQ(f.log.Count("Fetch throttled until "),
              c.reason == FetchFailureReason::Throttled ? 1 : 0);
  }
}

TEST(Startup, UnavailableDependenciesStartWithTheInAppDefaults) {
  SdkFixture f;
  f.remote->dependencyStatus = 2;
  // The service offers 99 but is never asked for it: the getter below answers the in-app 15000,
  // neither 99 nor the caller's 1. A key without an in-app default answers the caller's own value.
  f.remote->served = {{"AdInterval", "99"}};
  f.Start(3);
  EXPECT_TRUE(f.log.Contains("status 2"));
  EXPECT_FALSE(f.sdk->isServicesInitialized);
  EXPECT_EQ(f.remote->calls, (std::vector<std::string>{"CheckDependencies"}));
  EXPECT_EQ(f.world.activeSceneName(), "StartScene");
  EXPECT_EQ(f.sdk->GetLongValue("AdInterval", 1), 15000);
  EXPECT_EQ(f.sdk->GetStringValue("LevelTableId", ""), "Levels");
  EXPECT_EQ(f.sdk->GetLongValue("NotATuningKey", 7), 7);
  EXPECT_EQ(f.attribution->connects, 1);  // attribution and ads start regardless
  EXPECT_TRUE(f.sdk->Ads_Initialized);
  // Without initialised services the seed is neither sent nor stored, so the stored value still
  // reads as 0.
  f.sdk->AnalyticsSetUserSeed(3);
  EXPECT_EQ(PlayerPrefs::GetInt("user_property_seed", 0), 0);
}

TEST(Startup, TypedGettersEmptyValuesAndLongsCutTo32Bits) {
  SdkFixture f;
  // Longs keep only their low 32 bits: 4294967297 is 2^32 + 1 and reads as 1, and its negative
  // reads as -1.
  f.remote->served = {{"AdInterval", ""}, {"Big", "4294967297"}, {"Negative", "-4294967297"},
                      {"Flag", "true"},   {"Half", "0.5"},       {"Name", "Levels_2"}};
  f.Start();
  ThirdPartySDK& s = *f.sdk;
  // A value served as empty counts as not set, and the caller's argument is used, not the in-app
  // default of 15000.
  EXPECT_EQ(s.GetLongValue("AdInterval", 123), 123);
  EXPECT_FLOAT_EQ(s.GetDoubleValue("AdInterval", 1.5f), 1.5f);
  EXPECT_TRUE(s.GetBooleanValue("AdInterval", true));
  EXPECT_EQ(s.GetStringValue("AdInterval", "d"), "d");
  EXPECT_EQ(s.GetLongValue("Big", 0), 1);
  EXPECT_EQ(s.GetLongValue("Negative", 0), -1);
  EXPECT_TRUE(s.GetBooleanValue("Flag", false));
  EXPECT_FLOAT_EQ(s.GetDoubleValue("Half", 0), 0.5f);
  EXPECT_EQ(s.GetStringValue("Name", ""), "Levels_2");
  EXPECT_EQ(s.GetLongValue("Missing", 9), 9);  // unknown keys answer empty
}

TEST(Startup, SeedIsDrawnOnceAndSentOnlyWhenDrawn) {
  SdkFixture f;
  f.Start();
  ASSERT_EQ(f.analytics->userProperties.size(), 1u);
  int seed = PlayerPrefs::GetInt("user_property_seed", 0);
  // Reading 0 would mean that nothing was stored, so the range of 1 to 12 also proves that a seed
  // was drawn.
  EXPECT_GE(seed, 1);
  EXPECT_LE(seed, 12);
  EXPECT_EQ(f.analytics->userProperties[0],
            (std::pair<std::string, std::string>{"seed", std::to_string(seed)}));
  EXPECT_TRUE(f.log.Contains(Str("-------------------------------SetUserSeed: ", seed)));
  // Zero and negative seeds are refused: nothing is sent and the stored seed stays.
  f.sdk->AnalyticsSetUserSeed(0);
  f.sdk->AnalyticsSetUserSeed(-4);
  EXPECT_EQ(f.analytics->userProperties.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("user_property_seed", 0), seed);
}

TEST(Startup, StoredSeedSuppressesANewOne) {
  SdkFixture f;
  // Must be stored before Start, because the start-up looks for it when deciding whether to draw a
  // new one.
  PlayerPrefs::SetInt("user_property_seed", 5);
  f.Start();
  EXPECT_TRUE(f.analytics->userProperties.empty());
  EXPECT_EQ(PlayerPrefs::GetInt("user_property_seed", 0), 5);
}

TEST(Startup, SecondFetchReturnsToTheStartScreen) {
  SdkFixture f;
  SceneManager::RegisterScene("GameScene", [] {});
  f.Start();
  f.world.LoadScene("GameScene");
  f.world.StepFixed();
  f.remote->served = {{"AdInterval", "777"}};
  // Fetching again from another scene loads the start screen as the first fetch did, and the new
  // interval of 777 is in use by then.
  f.sdk->FetchRemoteData();
  f.world.RunFrames(3);
  EXPECT_EQ(f.world.activeSceneName(), "StartScene");
  EXPECT_EQ(DataConfig::Get_AdInterval(), 777);
}

TEST(Startup, DebugLogAndReports) {
  SdkFixture f;
  f.Start();
  ThirdPartySDK::DebugLog("hello");
  EXPECT_TRUE(f.log.Contains("-------------------------------hello"));
  EXPECT_EQ(f.sdk->GetAnalyticsToken(), "instance-id has been deprecated.");
  std::string report = f.sdk->GetRemoteData();
  EXPECT_EQ(report.rfind("\n AdInterval: 15000\n Bunrer_VIpCustomerPlayType: 0", 0), 0u);
  // This value is deliberately absent from the report; the exact line count below would also
  // notice one added or dropped.
  EXPECT_EQ(report.find("MysteriousBonus"), std::string::npos);
  // Booleans are written with a capital letter, and whole rates without decimals, as in 25.
  EXPECT_NE(report.find("\n Buner_Disable_BurnedState: False"), std::string::npos);
  EXPECT_NE(report.find("\n OfferBonusRate: 25\n"), std::string::npos);
  EXPECT_NE(report.find("\n LevelTableId: Levels\n LastTimeShowAds: "), std::string::npos);
  EXPECT_NE(report.find(" < AdInterval: 15000"), std::string::npos);
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 60);  // 59 values and the pacing line
  std::string build = f.sdk->GetAdUnitId();
  EXPECT_EQ(build.rfind("Bundle ID: ", 0), 0u);
  EXPECT_NE(build.find("\n systemLanguage: "), std::string::npos);
  EXPECT_NE(build.find("\n CurrentRegion: "), std::string::npos);
}

TEST(Startup, SocialPlatformActivatesOrLogsItsFailure) {
  {
    SdkFixture f;
    f.Start(2);
    EXPECT_EQ(f.social->activations, 1);
  }
  SdkFixture f;
  // Set before Start, since the social platform is initialised during the first frames.
  f.social->failInit = true;
  f.Start(2);
  EXPECT_EQ(f.social->activations, 0);
  EXPECT_TRUE(f.log.Contains("Failed to Initialize the social SDK"));
  // The pause on hiding works even though the platform failed to initialise, so time must also
  // start again when the app returns.
  f.social->appHidden(true);
  EXPECT_EQ(Time::timeScale(), 0);
  f.social->appHidden(false);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST(Startup, ResumeConnectsAttributionAgain) {
  SdkFixture f;
  f.Start();
  f.world.SendApplicationPause(true);
  // Going into the background does not connect; only coming back does, which makes the second
  // connection.
  EXPECT_EQ(f.attribution->connects, 1);
  f.world.SendApplicationPause(false);
  EXPECT_EQ(f.attribution->connects, 2);
  // The attribution key must not reach the log. An empty text would be found in any line, so when
  // no key is set a control character that no line contains is searched for instead.
  EXPECT_FALSE(f.log.Contains(
      f.sdk->settings().attributionApiKey.empty() ? "\x01" : f.sdk->settings().attributionApiKey));
}

TEST(Startup, InstanceIsClearedWithTheWorld) {
  {
    SdkFixture f;
    f.Start(1);
    EXPECT_EQ(ThirdPartySDK::instance, f.sdk);
  }
  // The inner block has ended, so the world and the façade in it are destroyed and the static
  // pointer must not be left dangling.
  EXPECT_EQ(ThirdPartySDK::instance, nullptr);
}

}  // namespace
