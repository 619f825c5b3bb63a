// The outside services of one world, and the frame hook that hands their
// finished work to the main thread. Tests install scripted services; the game's
// boot installs the desktop ones. A service asked for before one is installed
// is a scripted/recording stand-in that touches no files.
#pragma once

#include <memory>

#include "platform/engine/world.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics.h"
#include "platform/services/attribution.h"
#include "platform/services/notifications.h"
#include "platform/services/remote_config.h"
#include "platform/services/social_platform.h"

namespace services {

class ServiceHub : public engine::System {
 public:
  static constexpr engine::SystemPhase kPhase = engine::SystemPhase::EarlyUpdate;
  // The hub of the current world.
  static ServiceHub& Current() { return engine::World::Current().GetSystem<ServiceHub>(); }

  void Tick(engine::World& world) override;
  bool HasPendingWork() const override;

  RemoteConfig& remoteConfig();
  Analytics& analytics();
  Attribution& attribution();
  AdMediation& ads();
  AdMediation* installedAds() const { return ads_.get(); }  // null until one is installed
  SocialPlatform& social();
  Notifications& notifications();

  // Installing replaces the service; typed back for tests.
  template <typename T>
  T& Install(std::unique_ptr<T> service) {
    T& ref = *service;
    Put(std::move(service));
    return ref;
  }

 private:
  void Put(std::unique_ptr<RemoteConfig> s) { remoteConfig_ = std::move(s); }
  void Put(std::unique_ptr<Analytics> s) { analytics_ = std::move(s); }
  void Put(std::unique_ptr<Attribution> s) { attribution_ = std::move(s); }
  void Put(std::unique_ptr<AdMediation> s) { ads_ = std::move(s); }
  void Put(std::unique_ptr<SocialPlatform> s) { social_ = std::move(s); }
  void Put(std::unique_ptr<Notifications> s) { notifications_ = std::move(s); }

  std::unique_ptr<RemoteConfig> remoteConfig_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<Attribution> attribution_;
  std::unique_ptr<AdMediation> ads_;
  std::unique_ptr<SocialPlatform> social_;
  std::unique_ptr<Notifications> notifications_;
};

}  // namespace services
