// The social-platform SDK: initialise with callbacks, and activate the app.
#pragma once

#include <functional>

namespace services {

class SocialPlatform {
 public:
  virtual ~SocialPlatform() = default;
  virtual bool IsInitialized() const = 0;
  // `initComplete` runs once the SDK has started (main thread); `appHidden`
  // is told true when the game is hidden behind the SDK's own screens.
  virtual void Init(std::function<void()> initComplete,
                    std::function<void(bool hidden)> appHidden) = 0;
  virtual void ActivateApp() = 0;
  virtual void Poll(double /*realSeconds*/) {}
};

// Logs its calls; initialisation completes at the next Poll unless `failInit`.
class LoggedSocialPlatform : public SocialPlatform {
 public:
  bool IsInitialized() const override { return initialized; }
  void Init(std::function<void()> initComplete,
            std::function<void(bool hidden)> appHidden) override;
  void ActivateApp() override;
  void Poll(double realSeconds) override;

  bool initialized = false;
  bool failInit = false;
  int activations = 0;
  std::function<void(bool hidden)> appHidden;  // kept so a test can hide the game

 private:
  std::function<void()> pendingInit_;
};

}  // namespace services
