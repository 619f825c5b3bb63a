#include "platform/services/service_hub.h"

#include "platform/services/scripted_ads.h"
#include "platform/services/scripted_remote_config.h"

namespace services {

void ServiceHub::Tick(engine::World& world) {
  double now = world.time().unscaledTime;
  if (remoteConfig_) remoteConfig_->Poll(now);
  if (social_) social_->Poll(now);
  if (ads_) ads_->Poll(now);
}

bool ServiceHub::HasPendingWork() const {
  return remoteConfig_ && remoteConfig_->HasPendingWork();
}

// The reference lasts only until another service is installed in this slot, since replacing it
// destroys the old one.
RemoteConfig& ServiceHub::remoteConfig() {
  if (!remoteConfig_) remoteConfig_ = std::make_unique<ScriptedRemoteConfig>();
  return *remoteConfig_;
}

Analytics& ServiceHub::analytics() {
  if (!analytics_) analytics_ = std::make_unique<RecordingAnalytics>();
  return *analytics_;
}

Attribution& ServiceHub::attribution() {
  if (!attribution_) attribution_ = std::make_unique<LoggedAttribution>();
  return *attribution_;
}

AdMediation& ServiceHub::ads() {
  if (!ads_) ads_ = std::make_unique<ScriptedAds>();
  return *ads_;
}

SocialPlatform& ServiceHub::social() {
  if (!social_) social_ = std::make_unique<LoggedSocialPlatform>();
  return *social_;
}

Notifications& ServiceHub::notifications() {
  if (!notifications_) notifications_ = std::make_unique<RecordingNotifications>();
  return *notifications_;
}

}  // namespace services
