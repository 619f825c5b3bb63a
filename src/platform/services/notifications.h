// The system's local notifications: the channel is registered once, the daily
// reminder is handed over as a trigger (a time of day with its texts), and
// the notifications already shown can be cleared.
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
  // Replaces the daily trigger: one of `messages` under `title` at hour:minute local time.
  virtual void AddCalendarTrigger(const std::string& title,
                                  const std::vector<std::string>& messages, int hour, int minute) {
    (void)title, (void)messages, (void)hour, (void)minute;
  }
  // Shows the reminder when its time has come today and it has not been shown; true if shown.
  virtual bool ShowDueReminder() { return false; }
  // Clears the notifications on screen.
  virtual void RemoveAllDeliveredNotifications() {}
  // Whether the system shows the reminder while the game is closed.
  virtual void SetReminderWhileClosed(bool on) { (void)on; }
};

class RecordingNotifications : public Notifications {
 public:
  void RegisterChannel(const std::string& id, const std::string& name,
                       const std::string& description) override {
    calls.push_back("RegisterChannel " + id + " " + name + " " + description);
  }
  void CancelAll() override { calls.push_back("CancelAll"); }
  void AddCalendarTrigger(const std::string& title, const std::vector<std::string>& messages,
                          int hour, int minute) override {
    std::string line =
        "AddCalendarTrigger " + std::to_string(hour) + ":" + std::to_string(minute) + " " + title;
    for (const auto& m : messages) line += " | " + m;
    calls.push_back(line);
  }
  void RemoveAllDeliveredNotifications() override {
    calls.push_back("RemoveAllDeliveredNotifications");
  }
  void SetReminderWhileClosed(bool on) override {
    calls.push_back(on ? "SetReminderWhileClosed on" : "SetReminderWhileClosed off");
  }
  std::vector<std::string> calls;
};

}  // namespace services
