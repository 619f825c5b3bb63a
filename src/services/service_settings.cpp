/*
 * Turns the JSON text of the settings resource into a ServiceSettings. Load fetches the text and
 * hands it to Parse, which fills a fresh object through the two Take helpers and copies it out at
 * the end. A bad entry costs only itself, while text that is not a JSON object is refused as a
 * whole.
 */
#include "services/service_settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace {

using nlohmann::json;

// A missing entry, or one that is not a string, leaves `out` untouched and logs nothing.
void Take(const json& doc, const char* key, std::string& out) {
  if (auto it = doc.find(key); it != doc.end() && it->is_string()) out = it->get<std::string>();
}

// The accepted range of each number; one outside it (or not a number) keeps
// the default, with one line in the log, and the other settings still apply.
struct NumberRange {
  const char* key;
  double low, high;
};
constexpr NumberRange kDeadline{"remote_config_deadline_seconds", 0.5, 60};
constexpr NumberRange kFillRate{"fill_rate", 0, 1};
constexpr NumberRange kLoadLatency{"load_latency_seconds", 0, 30};
constexpr NumberRange kCountdown{"countdown_seconds", 0, 60};

// Both ends count as inside: a fill rate of 1 is accepted, 1.01 is not.
bool Inside(double value, const NumberRange& range) {
  return value >= range.low && value <= range.high;  // false for NaN
}

void Take(const json& doc, const NumberRange& range, double& out) {
  auto it = doc.find(range.key);
  if (it == doc.end()) return;
  // Integers beyond a double's range and NaN written by a hand edit read as
  // not numbers here.
  double value = it->is_number() ? it->get<double>() : std::nan("");
  // A string or null became NaN above, so it fails this test too and shares the warning below with
  // a number out of range.
  if (Inside(value, range)) {
    out = value;
    return;
  }
  // `out` has not been written on this path, so the warning names the value that stays in effect.
  engine::Debug::LogWarning(engine::Str("Settings: ", range.key, " = ", it->dump(),
                                        " is not a number from ", range.low, " to ", range.high,
                                        "; using ", out));
}

}  // namespace

bool ServiceSettings::InRange(const ServiceSettings& s) {
  return Inside(s.remoteConfigDeadlineSeconds, kDeadline) &&
         Inside(s.houseAds.fillRate, kFillRate) &&
         Inside(s.houseAds.loadLatencySeconds, kLoadLatency) &&
         Inside(s.houseAds.countdownSeconds, kCountdown);
}

bool ServiceSettings::Parse(const std::string& text, ServiceSettings& out, std::string& error) {
  // The last argument turns exceptions off: a syntax error comes back as a discarded value.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  ServiceSettings s;
  Take(doc, "product_name", s.productName);
  Take(doc, "application_id", s.applicationId);
  Take(doc, "privacy_policy_url", s.privacyPolicyUrl);
  Take(doc, "terms_url", s.termsUrl);
  Take(doc, "store_url", s.storeUrl);
  Take(doc, "attribution_api_key", s.attributionApiKey);
  Take(doc, "remote_config_source", s.remoteConfigSource);
  Take(doc, kDeadline, s.remoteConfigDeadlineSeconds);
  if (auto it = doc.find("ads"); it != doc.end() && it->is_object()) {
    const json& ads = *it;
    Take(ads, "sdk_key", s.adsSdkKey);
    Take(ads, "banner_ad_unit_id", s.bannerAdUnitId);
    Take(ads, "interstitial_ad_unit_id", s.interstitialAdUnitId);
    Take(ads, "rewarded_ad_unit_id", s.rewardedAdUnitId);
    Take(ads, kFillRate, s.houseAds.fillRate);
    Take(ads, kLoadLatency, s.houseAds.loadLatencySeconds);
    Take(ads, kCountdown, s.houseAds.countdownSeconds);
    std::string outcome;
    Take(ads, "outcome", outcome);
    // An absent, empty or non-string outcome skips the parsing and logs nothing.
    if (!outcome.empty() && !services::ParseAdOutcome(outcome, s.houseAds.outcome))
      engine::Debug::LogWarning(
          engine::Str("Settings: ads.outcome \"", outcome,
                      "\" is not complete, close_early or fail_display; using complete"));
  }
  // `out` is replaced whole, so entries missing from the text end up at their built-in defaults,
  // not at what the caller's object held before.
  out = std::move(s);
  return true;
}

ServiceSettings ServiceSettings::Load() {
  ServiceSettings s;
  auto text = engine::Resources::LoadText("settings");
  if (!text) {
    engine::Debug::LogWarning("Settings: no \"settings\" resource; using built-in placeholders");
    return s;
  }
  std::string error;
  // A failed Parse does not write to `s`, so the defaults are what goes back.
  if (!Parse(*text, s, error))
    engine::Debug::LogWarning(
        engine::Str("Settings: unreadable (", error, "); using built-in placeholders"));
  return s;
}
