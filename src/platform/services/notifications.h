// The system's local notifications, as far as start-up needs them: the
// channel is registered once; calls are recorded (no desktop notifications).
#pragma once

#include <string>
#include <vector>

namespace services {

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void RegisterChannel(const std::string& id, const std::string& name,
                               const std::string& description) = 0;
  virtual void CancelAll() = 0;
};

class RecordingNotifications : public Notifications {
 public:
  void RegisterChannel(const std::string& id, const std::string& name,
                       const std::string& description) override {
    calls.push_back("RegisterChannel " + id + " " + name + " " + description);
  }
  void CancelAll() override { calls.push_back("CancelAll"); }
  std::vector<std::string> calls;
};

}  // namespace services
