// The settings of the build: service keys, advert units, addresses and the
// house-ad provider's behaviour, read from the text resource "settings"
// (assets/settings.json). Missing entries keep the defaults below.
#pragma once

#include <string>

#include "platform/services/house_ads.h"

struct ServiceSettings {
  std::string productName = "Ember Grill";
  std::string applicationId = "com.example.embergrill";
  std::string adsSdkKey;             // Ads_SdkKey: 86 letters, digits and underscores
  std::string bannerAdUnitId;        // Ads_BannerAdUnitId: 16 lower-case hex digits
  std::string interstitialAdUnitId;  // Ads_InterstitialAdUnitId
  std::string rewardedAdUnitId;      // Ads_RewardedAdUnitId
  std::string attributionApiKey;     // ATTRIBUTION_API_KEY: 32 upper-case letters and digits
  std::string privacyPolicyUrl;
  std::string termsUrl;
  std::string storeUrl;
  std::string remoteConfigSource;  // http(s) address or file; --remote-config overrides it
  // The longest a remote-configuration fetch may take, answer included; the
  // loading scene moves on to the start screen on the defaults after it.
  double remoteConfigDeadlineSeconds = 4;
  services::HouseAdSettings houseAds;

  // Reads the "settings" resource; a missing or unreadable one logs a warning
  // and answers the defaults.
  static ServiceSettings Load();
  // Reads settings from JSON text; false (with the defaults kept) when it is
  // not a JSON object. A number outside its range keeps its default with one
  // warning in the log; the other values still apply.
  static bool Parse(const std::string& text, ServiceSettings& out, std::string& error);
  // Whether every number is inside the range Parse accepts.
  static bool InRange(const ServiceSettings& settings);
};
