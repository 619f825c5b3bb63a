/*
 * Checks the stored reminder against the local clock and turns the outcome into a console line and
 * an exit code; failures to show or store it go to `err`.
 */
#include "services/reminder.h"

#include <ctime>

#include "platform/services/desktop_notifications.h"

namespace ember {

int ShowDueReminder(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  using namespace services;
  std::filesystem::path file = dataDir / DesktopNotifications::kFile;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  ReminderCheck check = ShowReminderIfDue(file, local);
  switch (check.outcome) {
    case ReminderOutcome::NotSet:
      out << "ember-grill: " << check.detail << "\n";
      return 0;
    case ReminderOutcome::NotDue:
      // The minute is padded to two digits, so hour 9 and minute 5 read 9:05.
      out << "ember-grill: no reminder due (it comes at " << check.trigger.hour << ":"
          << (check.trigger.minute < 10 ? "0" : "") << check.trigger.minute
          << " on a day without play)\n";
      return 0;
    case ReminderOutcome::NotShown:
      err << "ember-grill: the reminder could not be shown: " << check.detail << "\n";
      return 1;
    case ReminderOutcome::Shown:
      break;
  }
  // A reminder that was shown but not recorded still answers 0; the line on `err` is the sign of
  // it.
  if (!check.stored)
    err << "ember-grill: shown, but " << file.string() << " could not be updated\n";
  out << "ember-grill: reminder shown\n";
  return 0;
}

}  // namespace ember
