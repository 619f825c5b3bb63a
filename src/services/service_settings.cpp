/*
 * Turns the settings text into a ServiceSettings value that starts from the built-in defaults.
 * Load fetches the text and hands it to Parse, which fills a local copy through the Take helpers
 * and passes it on only when the whole document is accepted.
 */
#include "services/service_settings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace {

using nlohmann::json;

// A missing key or a value of another type leaves `out` alone, which is how an entry keeps its
// default.
void Take(const json& doc, const char* key, std::string& out) {
  if (auto it = doc.find(key); it != doc.end() && it->is_string()) out = it->get<std::string>();
}

void Take(const json& doc, const char* key, double& out) {
  // Whole numbers count too: 4 is read as 4.0.
  if (auto it = doc.find(key); it != doc.end() && it->is_number()) out = it->get<double>();
}

}  // namespace

bool ServiceSettings::Parse(const std::string& text, ServiceSettings& out, std::string& error) {
  // With exceptions switched off, malformed text comes back as a discarded value, tested next.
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
  Take(doc, "remote_config_deadline_seconds", s.remoteConfigDeadlineSeconds);
  // Both ends are allowed: 0.5 and 60 pass, 0.4 does not. A missing entry passes on its default of
  // 4.
  if (!(s.remoteConfigDeadlineSeconds >= 0.5 && s.remoteConfigDeadlineSeconds <= 60)) {
    error = "remote_config_deadline_seconds must be from 0.5 to 60";
    return false;
  }
  if (auto it = doc.find("ads"); it != doc.end() && it->is_object()) {
    const json& ads = *it;
    Take(ads, "sdk_key", s.adsSdkKey);
    Take(ads, "banner_ad_unit_id", s.bannerAdUnitId);
    Take(ads, "interstitial_ad_unit_id", s.interstitialAdUnitId);
    Take(ads, "rewarded_ad_unit_id", s.rewardedAdUnitId);
    Take(ads, "fill_rate", s.houseAds.fillRate);
    Take(ads, "load_latency_seconds", s.houseAds.loadLatencySeconds);
    Take(ads, "countdown_seconds", s.houseAds.countdownSeconds);
    std::string outcome;
    Take(ads, "outcome", outcome);
    // A missing, non-text or empty outcome keeps the default; an unknown word rejects the whole
    // document, keys already read included.
    if (!outcome.empty() && !services::ParseAdOutcome(outcome, s.houseAds.outcome)) {
      error = "ads.outcome \"" + outcome + "\" is not complete, close_early or fail_display";
      return false;
    }
  }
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
  // A failed Parse has not touched `s`, so the defaults are returned.
  if (!Parse(*text, s, error))
    engine::Debug::LogWarning(
        engine::Str("Settings: unreadable (", error, "); using built-in placeholders"));
  return s;
}
