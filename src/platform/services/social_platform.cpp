/*
 * Logs the calls and holds the init callback until the next Poll.
 */
#include "platform/services/social_platform.h"

#include "platform/engine/log.h"

namespace services {

void LoggedSocialPlatform::Init(std::function<void()> initComplete,
                                std::function<void(bool hidden)> hidden) {
  engine::Debug::Log("Social platform: init");
  appHidden = std::move(hidden);
  // An empty callback becomes a no-op, because Poll takes an empty pendingInit_ to mean that no
  // start is waiting.
  pendingInit_ = initComplete ? std::move(initComplete) : [] {};
}

void LoggedSocialPlatform::ActivateApp() {
  ++activations;
  engine::Debug::Log("Social platform: activate app");
}

void LoggedSocialPlatform::Poll(double) {
  if (!pendingInit_) return;
  auto done = std::move(pendingInit_);
  // Cleared before done runs, so a callback that calls Init again keeps its new request.
  pendingInit_ = nullptr;
  initialized = !failInit;
  done();
}

}  // namespace services
