// Desktop notifications: the daily trigger is kept in the data directory
// ("reminder.json") and shown through the freedesktop notification service
// (libnotify, loaded when first needed; without it or without a running
// service, one log line and nothing shown).
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/notifications.h"
#include "platform/services/reminder_timer.h"

namespace services {

// The daily reminder as stored.
struct ReminderTrigger {
  std::string title;
  std::vector<std::string> messages;
  int hour = 19, minute = 0;
  std::string lastShown;  // the local date ("2026-12-24") it was last shown or not needed
};

// "YYYY-MM-DD" of a local time.
std::string LocalDate(const std::tm& local);
// Due: the time of day has come and it was not shown (or not needed) that day.
bool ReminderDue(const ReminderTrigger& trigger, const std::tm& local);
std::optional<ReminderTrigger> ReadReminder(const std::filesystem::path& file, std::string& error);
bool WriteReminder(const std::filesystem::path& file, const ReminderTrigger& trigger);

// Shows one notification through the desktop's notification service; false
// with the reason when it cannot.
bool ShowDesktopNotification(const std::string& title, const std::string& body, std::string& error);
// Closes the last notification shown by this process, if any.
void CloseDesktopNotification();

// How a look at the daily reminder went.
enum class ReminderOutcome { NotSet, NotDue, Shown, NotShown };
struct ReminderCheck {
  ReminderOutcome outcome = ReminderOutcome::NotSet;
  ReminderTrigger trigger;  // as read (and, when shown, as stored again)
  std::string detail;       // NotSet/NotShown: why; Shown: a failed write, if any
  bool stored = true;       // Shown: whether the day could be marked done
};
using ShowNotification =
    std::function<bool(const std::string& title, const std::string& body, std::string& error)>;
// The one rule of the running game and of `--remind`: a due reminder is shown,
// and its day is done only when it was shown (a failure leaves it due).
ReminderCheck ShowReminderIfDue(const std::filesystem::path& file, const std::tm& local,
                                const ShowNotification& show = ShowDesktopNotification);

class DesktopNotifications : public Notifications {
 public:
  // `timer`: the systemd user timer that shows the reminder while the game is
  // closed; none for runs that must not touch the player's session (tests,
  // the bot, scripts).
  explicit DesktopNotifications(std::filesystem::path dataDir,
                                std::unique_ptr<ReminderTimer> timer = nullptr)
      : dir_(std::move(dataDir)), timer_(std::move(timer)) {}

  static constexpr const char* kFile = "reminder.json";

  void RegisterChannel(const std::string& id, const std::string& name,
                       const std::string& description) override;
  void CancelAll() override;
  void AddCalendarTrigger(const std::string& title, const std::vector<std::string>& messages,
                          int hour, int minute) override;
  bool ShowDueReminder() override;
  void RemoveAllDeliveredNotifications() override { CloseDesktopNotification(); }
  void SetReminderWhileClosed(bool on) override {
    if (timer_) timer_->Set(on);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<ReminderTimer> timer_;
  std::string channel_;
  std::string warnedOn_;  // the date a failed show was last warned about: once a day
};

// One picked message for a date: each day of the year has its own, so one
// trigger with several messages does not repeat itself every day.
const std::string& MessageFor(const ReminderTrigger& trigger, const std::tm& local);

}  // namespace services
