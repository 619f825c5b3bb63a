// The analytics side of the services' façade: the game's events, silent until
// the services are initialised.
#pragma once

#include <string_view>

class SdkAnalytics {
 public:
  static inline SdkAnalytics* instance = nullptr;  // the façade, or null before "LoadingScene"

  virtual void AnalyticsLevelStart(int level) = 0;
  virtual void AnalyticsLevelEnd(int level, int success, int score) = 0;
  virtual void AnalyticsClearStage(int stage) = 0;
  virtual void AnalyticsSpendVirtualCurrency(std::string_view itemName,
                                             std::string_view itemCategory, double value) = 0;
  virtual void AnalyticsEarnVirtualCurrency(std::string_view earnType, double value) = 0;
  virtual void AnalyticsLogEventDadPlayReward(std::string_view adType) = 0;
  virtual void AnalyticsLogEventPostStep(int step) = 0;
  virtual void AnalyticsLogEventWithoutParameter(std::string_view eventName) = 0;

 protected:
  ~SdkAnalytics() = default;
};
