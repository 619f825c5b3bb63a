/*
 * Brings up the game's services and serves remote values and status texts from them. Awake
 * publishes this object through static pointers and loads the settings; Start then runs a
 * dependency check, which leads either straight to the start screen or to InitializeServices and a
 * fetch. FetchComplete loads the start screen whatever the fetch's result, so a failed fetch does
 * not hold the player back. The typed getters read the in-app defaults until isServicesInitialized
 * is set, and the remote configuration after that. Asynchronous callbacks hold a Ref and test it,
 * since they may run after this object is gone.
 */
#include "services/third_party_sdk.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <ctime>

#include "config/data_config.h"
#include "config/prefs_keys.h"
#include "flow/data.h"
#include "flow/global.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/services/service_hub.h"
#include "services/localize/localize.h"

namespace {

// Statics outlive a world, so these are cleared on reset; a new world must not find pointers or
// hooks left by the last one.
const int kResetHook = engine::World::AddResetHook([] {
  ThirdPartySDK::instance = nullptr;
  SdkAds::instance = nullptr;
  SdkAnalytics::instance = nullptr;
  ThirdPartySDK::scheduleDailyNotification = nullptr;
  ThirdPartySDK::clearDeliveredNotifications = nullptr;
});

constexpr double kAnalyticsSessionTimeoutSeconds = 30 * 60;

// Times as the en-us culture writes them: 12/23/2026 8:05:09 AM (local time).
std::string FormatWallClock(int64_t ms) {
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Hours 0 and 12 are both written as 12: 0:05 becomes 12:05 AM, 12:05 becomes 12:05 PM and 13:05
  // becomes 1:05 PM.
  int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char buf[64];
  // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
  std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900, hour12, local.tm_min, local.tm_sec,
                local.tm_hour < 12 ? "AM" : "PM");
  return buf;
}

// The system language and region from the environment (LANG=en_US.UTF-8).
void SystemLocale(std::string& language, std::string& region) {
  const char* env = std::getenv("LC_ALL");
  // LC_ALL wins over LANG, and a variable that is set but empty counts as unset.
  if (!env || !*env) env = std::getenv("LANG");
  std::string tag = env && *env ? env : "en_US";
  // "en_US.UTF-8" gives the code "en" and the region "US". A plain "de" has no separator, so the
  // whole tag is the code and the region falls back to "US".
  std::string code = tag.substr(0, tag.find_first_of("_.@"));
  size_t underscore = tag.find('_');
  region = underscore == std::string::npos ? "US" : tag.substr(underscore + 1, 2);
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},    {"ja", "Japanese"}, {"de", "German"},     {"fr", "French"},
      {"es", "Spanish"},    {"it", "Italian"},  {"ko", "Korean"},     {"zh", "Chinese"},
      {"pt", "Portuguese"}, {"ru", "Russian"},  {"vi", "Vietnamese"}, {"th", "Thai"}};
  language = "Unknown";
  // "C" and "POSIX" name no language and count as English; a code outside the table stays
  // "Unknown".
  if (code == "C" || code == "POSIX") language = "English";
  for (auto& [c, name] : kNames)
    if (code == c) language = name;
}

}  // namespace

services::ServiceHub& ThirdPartySDK::hub() const {
  return world().GetSystem<services::ServiceHub>();
}

// --- start-up ---

void ThirdPartySDK::Awake() {
  // Numbers are written and read with a decimal point whatever the system says.
  std::setlocale(LC_NUMERIC, "C");
  instance = this;
  RemoteValueSource::current = this;
  SdkAds::instance = this;
  SdkAnalytics::instance = this;
  // The object must survive the change to the start screen, because the pointers set above are
  // used from later scenes.
  engine::DontDestroyOnLoad(gameObject());
  settings_ = ServiceSettings::Load();
  InitializeSocial();
}

void ThirdPartySDK::OnDestroy() {
  // Each pointer is cleared only while it still names this object, so a newer instance that has
  // taken it over keeps it.
  if (instance == this) instance = nullptr;
  if (RemoteValueSource::current == this) RemoteValueSource::current = nullptr;
  if (SdkAds::instance == this) SdkAds::instance = nullptr;
  if (SdkAnalytics::instance == this) SdkAnalytics::instance = nullptr;
  // The ad event handlers are emptied so that none of them can run into a destroyed object. The
  // hub is looked up with a null check, as it may not be there.
  if (auto* h = world().FindSystem<services::ServiceHub>()) h->ads().events() = {};
}

void ThirdPartySDK::InitializeSocial() {
  services::SocialPlatform& social = hub().social();
  // A platform that is already initialised only needs activating; Init is not run a second time.
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  engine::Ref<ThirdPartySDK> self(this);
  social.Init(
      [self] {
        if (!self) return;
        services::SocialPlatform& s = self->hub().social();
        if (s.IsInitialized())
          s.ActivateApp();
        else
          engine::Debug::LogError("Failed to Initialize the social SDK");
      },
      [](bool hidden) { engine::Time::SetTimeScale(hidden ? 0.0f : 1.0f); });
}

void ThirdPartySDK::Start() {
  RegisterNotifications();
  engine::Ref<ThirdPartySDK> self(this);
  hub().remoteConfig().CheckDependencies([self](int status) {
    if (self) self->OnDependencyChecked(status);
  });
  InitializeAttribution();
  InitializeAdMediation();
}

void ThirdPartySDK::RegisterNotifications() {
  hub().notifications().RegisterChannel("ember_hall", "Ember Hall Channel",
                                        "Generic notifications");
  // The schedule hook is optional and runs after the channel has been registered.
  if (scheduleDailyNotification) scheduleDailyNotification();
}

// Runs on gaining and on losing focus alike; the argument is not used.
void ThirdPartySDK::OnApplicationFocus(bool) {
  if (clearDeliveredNotifications) clearDeliveredNotifications();
}

void ThirdPartySDK::OnApplicationPause(bool paused) {
  // Start makes the first call; each return from a pause makes another.
  if (!paused) InitializeAttribution();
}

void ThirdPartySDK::OnDependencyChecked(int status) {
  dependencyStatus = status;
  // Status 0 is the one value that counts as success.
  if (status == 0) {
    InitializeServices();
    return;
  }
  engine::Debug::LogError(engine::Str(
      "Could not resolve all remote config and analytics dependencies: status ", status));
  // Without the services there is no fetch to wait for: play on the in-app defaults.
  DebugLog("Services unavailable; starting with the in-app defaults.");
  Global::LoadScene("StartScene");
}

void ThirdPartySDK::InitializeServices() {
  // Defaults, bounds and targeting go in before isServicesInitialized turns true, because from
  // then on the getters read the remote configuration instead of the in-app table.
  hub().remoteConfig().SetDefaults(DataConfig::InAppDefaults());
  hub().remoteConfig().SetValueBounds(DataConfig::RemoteBounds());
  // The kept template answers for this player from the first read on.
  hub().remoteConfig().SetTargeting(RemoteTargeting());
  DebugLog("RemoteConfig configured and ready!");
  DebugLog("Enabling data collection.");
  services::Analytics& analytics = hub().analytics();
  analytics.SetCollectionEnabled(true);
  analytics.SetSessionTimeout(kAnalyticsSessionTimeoutSeconds);
  // Must be true before the seed is set below, since AnalyticsSetUserSeed returns at once without
  // it.
  isServicesInitialized = true;
  FetchDataAsync();
  // The seed is drawn once: AnalyticsSetUserSeed stores it, and later runs find a positive value
  // and skip the draw.
  if (engine::PlayerPrefs::GetInt(PrefsKeys::user_property_seed, 0) <= 0)
    AnalyticsSetUserSeed(engine::Random::Range(1, 13));
}

void ThirdPartySDK::FetchRemoteData() {
  FetchDataAsync();
}

void ThirdPartySDK::FetchDataAsync() {
  DebugLog("Fetching data...");
  engine::Ref<ThirdPartySDK> self(this);
  hub().remoteConfig().FetchAsync(0, [self](services::TaskOutcome outcome) {
    if (self) self->FetchComplete(outcome);
  });
}

void ThirdPartySDK::FetchComplete(services::TaskOutcome outcome) {
  using services::LastFetchStatus;
  if (outcome == services::TaskOutcome::Canceled)
    DebugLog("Fetch canceled.");
  else if (outcome == services::TaskOutcome::Faulted)
    DebugLog("Fetch encountered an error.");
  else
    DebugLog("Fetch completed successfully!");

  services::RemoteConfig& remote = hub().remoteConfig();
  services::FetchInfo info = remote.Info();
  // `outcome` only chose the log line above; the status recorded by the remote configuration
  // decides whether there is anything to activate.
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Pending:
      DebugLog("Latest Fetch call still pending.");
      break;
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == services::FetchFailureReason::Throttled)
        DebugLog("Fetch throttled until " + FormatWallClock(info.throttledEndTimeMs));
      else if (info.lastFetchFailureReason == services::FetchFailureReason::Error)
        DebugLog("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Success: {
      engine::Ref<ThirdPartySDK> self(this);
      remote.ActivateAsync([self](bool) {
        if (!self) return;
        // Time, version and conditions are read inside the callback, so the log describes the
        // state after activation and not the one before it.
        int64_t fetched = self->hub().remoteConfig().Info().fetchTimeMs;
        DebugLog("Remote data loaded and ready (last fetch time " + FormatWallClock(fetched) +
                 ").");
        std::string version = RemoteVersion();
        std::string conditions;
        for (const std::string& name : RemoteTrueConditions())
          conditions += (conditions.empty() ? "" : ", ") + name;
        DebugLog(
            "Remote config version " + (version.empty() ? "none" : version) +
            "; conditions true for this player: " + (conditions.empty() ? "none" : conditions));
      });
      break;
    }
    case LastFetchStatus::NoFetchYet:
      break;
  }
  // The start screen does not wait for the activation.
  Global::LoadScene("StartScene");
}

// --- typed getters ---

services::ConfigValue ThirdPartySDK::Value(std::string_view key) {
  // Reads made before the services are ready get the in-app default, so a getter can be called at
  // any time after construction.
  if (!isServicesInitialized) return remote_values::InAppDefault(key);
  return hub().remoteConfig().GetValue(std::string(key));
}

using remote_values::BooleanOr;
using remote_values::DoubleOr;
using remote_values::LongOr;
using remote_values::StringOr;

// The four getters differ only in the helper that converts the value; each passes on the caller's
// default.
int ThirdPartySDK::GetLongValue(std::string_view key, int defaultValue) {
  return LongOr(Value(key), defaultValue);
}
float ThirdPartySDK::GetDoubleValue(std::string_view key, float defaultValue) {
  return DoubleOr(Value(key), defaultValue);
}
bool ThirdPartySDK::GetBooleanValue(std::string_view key, bool defaultValue) {
  return BooleanOr(Value(key), defaultValue);
}
std::string ThirdPartySDK::GetStringValue(std::string_view key, std::string_view defaultValue) {
  return StringOr(Value(key), defaultValue);
}

// --- seed, log and reports ---

void ThirdPartySDK::AnalyticsSetUserSeed(int seed) {
  // Zero and below are refused because a stored 0 means that no seed has been drawn.
  if (!isServicesInitialized || seed <= 0) return;
  DebugLog(engine::Str("SetUserSeed: ", seed));
  hub().analytics().SetUserProperty("seed", std::to_string(seed));
  // Saved before the next line, because RemoteTargeting reads the seed back from the preferences.
  Data::SaveInt(PrefsKeys::user_property_seed, seed);
  hub().remoteConfig().SetTargeting(RemoteTargeting());
}

services::TargetingContext ThirdPartySDK::RemoteTargeting() {
  services::TargetingContext context;
  int seed = engine::PlayerPrefs::GetInt(PrefsKeys::user_property_seed, 0);
  // Without a seed the property is left out altogether, not sent as "0".
  if (seed > 0) context.userProperties["seed"] = std::to_string(seed);
  context.os = "linux";
  context.appVersion = EMBER_VERSION;
  namespace Util = ember::Emberhall::Util;
  context.language = std::string(Util::LanguageTag(Util::LocalizeSetting::Language()));
  // Drawn once per install and kept. It is taken from a copy of the seeded
  // generator, so one seed gives one id and every later draw of the run is
  // the same as without it.
  int id = engine::PlayerPrefs::GetInt(PrefsKeys::install_id, 0);
  if (id <= 0) {
    engine::RandomGenerator peek = world().random();
    // The remainder runs from 0 to 0x7ffffffd, so the id runs from 1 to 0x7ffffffe. It fits a
    // positive int and is never 0, which would read as not yet drawn.
    id = 1 + static_cast<int>(peek.Next() % 0x7ffffffe);
    Data::SaveInt(PrefsKeys::install_id, id);
  }
  context.installId = static_cast<uint32_t>(id);
  return context;
}

std::string ThirdPartySDK::RemoteVersion() {
  // Callable without an object: before the façade exists or its services are ready, the answer is
  // empty.
  if (!instance || !instance->isServicesInitialized) return {};
  return instance->hub().remoteConfig().ActiveVersion();
}

std::vector<std::string> ThirdPartySDK::RemoteTrueConditions() {
  if (!instance || !instance->isServicesInitialized) return {};
  return instance->hub().remoteConfig().TrueConditions();
}

std::string ThirdPartySDK::ConditionOf(std::string_view key) {
  if (!isServicesInitialized) return {};
  return hub().remoteConfig().GetValue(std::string(key)).condition;
}

void ThirdPartySDK::DebugLog(std::string_view text) {
  engine::Debug::Log(engine::Str("-------------------------------", text));
}

// Lists the tuning values one per line, logs the text and returns it. Values come through the
// typed getters, so the list shows what the game itself would read.
std::string ThirdPartySDK::GetRemoteData() {
  std::string text;
  for (const TuningValue& v : DataConfig::Table()) {
    // Entries whose name starts with this prefix are left out of the list.
    if (v.name.starts_with("Burner_MysteriousBonus_")) continue;
    std::string key(v.remoteKey);
    std::string value;
    switch (v.type) {
      case TuningType::Int:
        value = std::to_string(GetLongValue(key, 0));
        break;
      case TuningType::Float:
        value = remote_values::FormatFloat(GetDoubleValue(key, 0.0f));
        break;
      case TuningType::Bool:
        value = GetBooleanValue(key, false) ? "True" : "False";
        break;
      case TuningType::String:
        value = GetStringValue(key, "");
        break;
    }
    text += "\n " + key + ": " + value;
  }
  int elapsed = ElapsedSinceLastInterstitialMs();
  // The closing line compares the two times: 5000 elapsed against an interval of 30000 reads
  // "LastTimeShowAds: 5000 < AdInterval: 30000".
  int adInterval = GetLongValue("AdInterval", 0);
  text += engine::Str("\n LastTimeShowAds: ", elapsed,
                      elapsed < adInterval ? " < AdInterval: " : " > AdInterval: ", adInterval);
  DebugLog(text);
  return text;
}

std::string ThirdPartySDK::GetAdUnitId() {
  std::string language, region;
  // Language and region come from the environment here, while RemoteTargeting uses the language
  // chosen in the game, so the two can differ.
  SystemLocale(language, region);
  return engine::Str("Bundle ID: ", settings_.applicationId,
                     "\n Ads_BannerAdUnitId: ", settings_.bannerAdUnitId,
                     "\n Ads_InterstitialAdUnitId: ", settings_.interstitialAdUnitId,
                     "\n Ads_RewardedAdUnitId: ", settings_.rewardedAdUnitId,
                     "\n systemLanguage: ", language, "\n CurrentRegion: ", region);
}
