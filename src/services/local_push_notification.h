// The game's side of the daily reminder: the channel, the trigger at 19:00
// in the player's language, and clearing what was shown when the game gains
// or loses focus. The façade calls these at start-up and on focus changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ember {

class LocalPushNotification {
 public:
  static constexpr int kHour = 19;
  static constexpr int kMinute = 0;
  // While the window runs, the reminder is shown when its time comes.
  static inline bool showWhileRunning = false;

  static void RegisterChannel(const std::string& id, const std::string& title,
                              const std::string& description);
  static void AddCalendarTrigger(const std::string& title, const std::string& message,
                                 int badgeCount);
  static void AndroidAddCalendarTriggerArr(const std::string& title,
                                           const std::vector<std::string>& messages,
                                           int badgeCount);
  static void RemoveAllDeliveredNotifications();
  static void SetApplicationBadge(int) {}  // no badges on this platform

  // The player's daily reminder switch (settings), on until switched off:
  // on, the trigger is set and the system's timer shows it while the game is
  // closed; off, neither.
  static constexpr std::string_view kDailyReminderKey = "dailyReminder";
  static bool DailyReminderOn();
  // Stores the switch and applies it at once.
  static void SetDailyReminderOn(bool on);

  // Hooks the façade's start-up and focus changes to the above.
  static void Install();
};

}  // namespace ember
