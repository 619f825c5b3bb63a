/*
 * Reads the stored reminder, checks it against the local clock, shows it as a desktop notification
 * and then writes the date back. One local time serves all three steps, so the check, the message
 * and the stored date agree even across midnight.
 */
#include "services/reminder.h"

#include <ctime>

#include "platform/services/desktop_notifications.h"

namespace ember {

int ShowDueReminder(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  using namespace services;
  std::filesystem::path file = dataDir / DesktopNotifications::kFile;
  std::string error;
  std::optional<ReminderTrigger> trigger = ReadReminder(file, error);
  if (!trigger) {
    out << "ember-grill: " << error << "\n";
    return 0;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  if (!ReminderDue(*trigger, local)) {
    out << "ember-grill: no reminder due (it comes at " << trigger->hour << ":"
        << (trigger->minute < 10 ? "0" : "") << trigger->minute << " on a day without play)\n";
    return 0;
  }
  if (!ShowDesktopNotification(trigger->title, MessageFor(*trigger, local), error)) {
    err << "ember-grill: the reminder could not be shown: " << error << "\n";
    return 1;
  }
  // Set only after a successful showing, so a failed attempt leaves the stored date as it was.
  trigger->lastShown = LocalDate(local);
  if (!WriteReminder(file, *trigger))
    err << "ember-grill: shown, but " << file.string() << " could not be updated\n";
  out << "ember-grill: reminder shown\n";
  return 0;
}

}  // namespace ember
