/*
 * Connects the daily reminder to the platform's notification service. Install fills two façade
 * hooks and schedules nothing itself, so it has to run before the façade calls them. The
 * scheduling hook and the player's switch both end in ApplyDailyReminder, which works from the
 * stored switch and the current language.
 */
#include "services/local_push_notification.h"

#include "flow/data.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/services/service_hub.h"
#include "services/localize/localize_notification.h"
#include "services/third_party_sdk.h"

namespace ember {

namespace {

services::Notifications& Service() {
  return services::ServiceHub::Current().notifications();
}

// Once a minute of real time the façade looks whether the reminder is due.
engine::Task WatchReminder() {
  // The wait comes first, so the earliest look is a minute after the start. The loop has no end of
  // its own and does not read the player's switch.
  while (true) {
    co_await engine::RealSeconds(60);
    Service().ShowDueReminder();
  }
}

// The trigger in the player's language and the timer while closed, or
// neither, as the player's switch says.
void ApplyDailyReminder() {
  bool on = LocalPushNotification::DailyReminderOn();
  if (on) {
    namespace Util = Emberhall::Util;
    // A local that must outlive `entry`, which points at one of its texts.
    Util::LocalizeNotification texts = Util::LocalizeNotification::FromTable();
    if (const auto* entry = texts.GetLocalizeData(Util::LocalizeSetting::Language()))
      LocalPushNotification::AddCalendarTrigger(entry->Title(), entry->Message(), 1);
  } else {
    Service().CancelAll();
  }
  Service().SetReminderWhileClosed(on);
}

}  // namespace

void LocalPushNotification::RegisterChannel(const std::string& id, const std::string& title,
                                            const std::string& description) {
  Service().RegisterChannel(id, title, description);
}

void LocalPushNotification::AddCalendarTrigger(const std::string& title, const std::string& message,
                                               int badgeCount) {
  AndroidAddCalendarTriggerArr(title, {message}, badgeCount);
}

// The badge count is ignored, and the time is fixed by kHour and kMinute. The list lets one
// trigger carry several messages; AddCalendarTrigger passes just one.
void LocalPushNotification::AndroidAddCalendarTriggerArr(const std::string& title,
                                                         const std::vector<std::string>& messages,
                                                         int) {
  Service().AddCalendarTrigger(title, messages, kHour, kMinute);
}

void LocalPushNotification::RemoveAllDeliveredNotifications() {
  Service().RemoveAllDeliveredNotifications();
}

bool LocalPushNotification::DailyReminderOn() {
  return engine::PlayerPrefs::GetInt(kDailyReminderKey, 1) != 0;
}

void LocalPushNotification::SetDailyReminderOn(bool on) {
  // Stored first, because ApplyDailyReminder reads the switch back from the preferences and would
  // otherwise act on the old value.
  Data::SaveInt(kDailyReminderKey, on ? 1 : 0);
  ApplyDailyReminder();
}

void LocalPushNotification::Install() {
  // The channel itself is registered by the façade before this hook runs.
  ThirdPartySDK::scheduleDailyNotification = [] {
    ApplyDailyReminder();
    // Read when the hook runs, not at Install, so showWhileRunning can still be set in between.
    if (showWhileRunning && ThirdPartySDK::instance)
      ThirdPartySDK::instance->StartCoroutine(WatchReminder());
  };
  ThirdPartySDK::clearDeliveredNotifications = [] {
    RemoveAllDeliveredNotifications();
    SetApplicationBadge(0);
  };
}

}  // namespace ember
