// The façade's analytics events and the attribution connect. Every event
// operation is silent until the services are initialised: events are lost then.
#include "platform/engine/engine.h"
#include "platform/services/service_hub.h"
#include "services/third_party_sdk.h"

using services::AnalyticsParameter;

// Turns calls from the game into named events for the analytics service reached through hub().
// Each event operation takes the same path: the isServicesInitialized guard, a DebugLog line
// showing the values, then LogEvent with the event's name and parameters. Levels and stages are
// sent both as text and as a 64-bit integer, so a change to one form needs the same change in the
// other. The attribution connect stands apart: it has no guard and takes its key from settings_.
void ThirdPartySDK::AnalyticsLevelStart(int level) {
  if (!isServicesInitialized) return;
  DebugLog(engine::Str("Logging event - level_start: level_number = ", level));
  hub().analytics().LogEvent(
      "level_start", {{"level_name", std::to_string(level)}, {"level_number", int64_t{level}}});
}

void ThirdPartySDK::AnalyticsLevelEnd(int level, int success, int score) {
  if (!isServicesInitialized) return;
  DebugLog(engine::Str("Logging event - level_end: level_number = ", level, ", success = ", success,
                       ", score = ", score));
  // The outcome goes out as text and the score as an integer: level 12, success 1 and score 340
  // give "12", 12, "1" and 340.
  hub().analytics().LogEvent("level_end", {{"level_name", std::to_string(level)},
                                           {"level_number", int64_t{level}},
                                           {"success", std::to_string(success)},
                                           {"score", int64_t{score}}});
}

void ThirdPartySDK::AnalyticsClearStage(int stage) {
  if (!isServicesInitialized) return;
  DebugLog(engine::Str("Logging a Clear Stage event: stage_number = ", stage));
  hub().analytics().LogEvent("clear_stage", {{"stage_number_string", std::to_string(stage)},
                                             {"stage_number", int64_t{stage}}});
}

void ThirdPartySDK::AnalyticsSpendVirtualCurrency(std::string_view itemName,
                                                  std::string_view itemCategory, double value) {
  if (!isServicesInitialized) return;
  // FormatDouble shapes the log line alone; the event below carries the unrounded double.
  DebugLog(engine::Str("Logging event - spend_virtual_currency: item_name = ", itemName,
                       ", category = ", itemCategory,
                       ",value = ", remote_values::FormatDouble(value)));
  // The value is sent as given, with no change of sign: the event name is what tells spending from
  // earning. The views are copied into strings, so the parameters do not point into the caller's
  // text.
  hub().analytics().LogEvent("spend_virtual_currency",
                             {{"virtual_currency_name", std::string("coin")},
                              {"value", value},
                              {"item_name", std::string(itemName)},
                              {"item_category", std::string(itemCategory)}});
}

void ThirdPartySDK::AnalyticsEarnVirtualCurrency(std::string_view earnType, double value) {
  if (!isServicesInitialized) return;
  DebugLog(engine::Str("Logging event - earn_virtual_currency: earn_type = ", earnType,
                       ",value = ", remote_values::FormatDouble(value)));
  hub().analytics().LogEvent("earn_virtual_currency",
                             {{"virtual_currency_name", std::string("coin")},
                              {"value", value},
                              {"earn_type", std::string(earnType)}});
}

void ThirdPartySDK::AnalyticsLogEventDadPlayReward(std::string_view adType) {
  if (!isServicesInitialized) return;
  DebugLog(engine::Str("Logging event - dad_play_reward: ad_type = ", adType));
  hub().analytics().LogEvent("dad_play_reward", {{"ad_type", std::string(adType)}});
}

void ThirdPartySDK::AnalyticsLogEventPostStep(int step) {
  if (!isServicesInitialized) return;
  DebugLog(engine::Str("Logging event - post_step: now_step_string = ", step));
  // Unlike a level or a stage, the step is sent as text alone.
  hub().analytics().LogEvent("post_step", {{"now_step_string", std::to_string(step)}});
}

void ThirdPartySDK::AnalyticsLogEventWithoutParameter(std::string_view eventName) {
  if (!isServicesInitialized) return;
  DebugLog(engine::Str("Logging event: ", eventName));
  hub().analytics().LogEvent(std::string(eventName));
}

// Runs whether or not the services are initialised, so settings_ must already hold the key when
// this is called.
void ThirdPartySDK::InitializeAttribution() {
  hub().attribution().Connect(settings_.attributionApiKey);
}
