// The daily reminder while the game is closed: the package installs a systemd
// user timer (ember-grill-reminder.timer) that runs `ember-grill --remind` at
// the reminder's hour, and the game switches it on and off for the player
// with `systemctl --user`.
#pragma once

#include <string>
#include <thread>

namespace services {

class ReminderTimer {
 public:
  static constexpr const char* kUnit = "ember-grill-reminder.timer";

  // `systemctl`: the program to run, looked up on PATH unless it is a path.
  explicit ReminderTimer(std::string systemctl = "systemctl") : systemctl_(std::move(systemctl)) {}
  ~ReminderTimer() { Wait(); }
  ReminderTimer(const ReminderTimer&) = delete;
  ReminderTimer& operator=(const ReminderTimer&) = delete;

  // Enables and starts the timer (on) or disables and stops it (off), on a
  // worker thread since systemctl may wait on the session bus. Without
  // systemctl or without the installed unit (a game run from its build
  // folder) it fails quietly, and without a running user manager it is only
  // enabled for the next login: one log line either way.
  void Set(bool on);
  // Waits for the last Set to finish; true when the timer was enabled or
  // disabled as asked.
  bool Wait();

 private:
  std::string systemctl_;
  std::thread worker_;
  bool ok_ = false;
};

}  // namespace services
