// The daily reminder kept in the data directory: when it is due, what a
// damaged file or a desktop without a notification service does.
#include "platform/services/desktop_notifications.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/engine.h"
#include "tests/temp_dir.h"

using namespace services;

namespace {

// Builds a local time in December 2026: tm_year counts from 1900 and tm_mon from 0. The day of the
// year also counts from 0, so 24 December is 357 and the 25th is 358. It is set by hand because
// nothing here calls mktime to work it out.
std::tm At(int hour, int minute, int day = 24) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = day;
  t.tm_yday = 357 + day - 24;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

}  // namespace

// A reminder is due from 19:00 to the end of the day, unless lastShown holds today's date. An
// empty lastShown means it was never shown, and an earlier date does not hold it back.
TEST(Reminder, DueFromItsTimeOnceADay) {
  ReminderTrigger trigger{"Title", {"Come back"}, 19, 0, ""};
  struct Case {
    std::tm now;
    std::string lastShown;
    bool due;
  } cases[] = {
      {At(18, 59), "", false},
      {At(19, 0), "", true},
      {At(23, 30), "2026-12-23", true},
      {At(23, 30), "2026-12-24", false},  // already shown (or played) today
      {At(19, 5, 25), "2026-12-24", true},
  };
  for (const Case& c : cases) {
    trigger.lastShown = c.lastShown;
    EXPECT_EQ(ReminderDue(trigger, c.now), c.due) << LocalDate(c.now) << " " << c.now.tm_hour;
  }
  trigger.messages.clear();
  EXPECT_FALSE(ReminderDue(trigger, At(20, 0))) << "nothing to say";
}

TEST(Reminder, TriggerReadsBackAndADamagedFileIsReportedNotTrusted) {
  TempDir dir;
  engine::LogCapture log;
  DesktopNotifications notifications(dir.path);
  notifications.AddCalendarTrigger("The grill is hot!", {"Come back", "Customers wait"}, 19, 0);
  std::string error;
  auto trigger = ReadReminder(dir.path / DesktopNotifications::kFile, error);
  // Stops the test here if nothing was read, as the lines below dereference the trigger.
  ASSERT_TRUE(trigger) << error;
  EXPECT_EQ(trigger->title, "The grill is hot!");
  EXPECT_EQ(trigger->messages.size(), 2u);
  EXPECT_EQ(trigger->hour, 19);
  EXPECT_NE(MessageFor(*trigger, At(20, 0, 24)), MessageFor(*trigger, At(20, 0, 25)))
      << "two messages take turns by day";

  std::ofstream(dir.path / DesktopNotifications::kFile) << "{\"title\": 3, broken";
  EXPECT_FALSE(ReadReminder(dir.path / DesktopNotifications::kFile, error));
  EXPECT_NE(error.find("damaged"), std::string::npos);
  EXPECT_FALSE(notifications.ShowDueReminder()) << "a damaged trigger shows nothing";
}

TEST(Reminder, WithoutANotificationServiceOneReasonAndNoCrash) {
  // Test machines have no session bus (and usually no libnotify): showing fails with a reason.
  std::string saved =
      std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  std::string error;
  // The bus address points to a socket that does not exist, so the call fails the same way on a
  // machine that does have a session bus.
  EXPECT_FALSE(ShowDesktopNotification("Title", "Body", error));
  EXPECT_FALSE(error.empty());
  // Closing must also work when no notification was ever shown.
  CloseDesktopNotification();
  // The environment belongs to the whole process, so it is put back for the tests that follow. An
  // empty saved value means the variable was not set.
  if (saved.empty())
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  else
    ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

TEST(Reminder, TheDayIsDoneOnlyWhenTheNotificationWasShown) {
  TempDir dir;
  std::filesystem::path file = dir.path / DesktopNotifications::kFile;
  DesktopNotifications(dir.path).AddCalendarTrigger("Title", {"Come back"}, 19, 0);
  std::string error;
  // The stored value is kept for comparison instead of being assumed empty.
  std::string lastShown = ReadReminder(file, error)->lastShown;
  int shows = 0;
  auto failing = [&](const std::string&, const std::string&, std::string& error) {
    ++shows;
    error = "no notification service is running";
    return false;
  };
  // Succeeds only for the stored message, so the Shown outcome also proves that the right text was
  // passed on.
  auto working = [&](const std::string&, const std::string& body, std::string&) {
    ++shows;
    return body == "Come back";
  };
  std::tm evening = At(20, 0, 26);
  // A failed show leaves the day due: the next look tries again.
  for (int i = 0; i < 2; ++i) {
    ReminderCheck failed = ShowReminderIfDue(file, evening, failing);
    EXPECT_EQ(failed.outcome, ReminderOutcome::NotShown);
    // The reason given by the show function has to come through in detail.
    EXPECT_NE(failed.detail.find("no notification service"), std::string::npos);
  }
  EXPECT_EQ(shows, 2);
  // A failed attempt must not write today's date, or the reminder would be lost until tomorrow.
  EXPECT_EQ(ReadReminder(file, error)->lastShown, lastShown);
  // Shown: done for the day, and not shown a second time.
  EXPECT_EQ(ShowReminderIfDue(file, evening, working).outcome, ReminderOutcome::Shown);
  EXPECT_EQ(ReadReminder(file, error)->lastShown, "2026-12-26");
  EXPECT_EQ(ShowReminderIfDue(file, evening, working).outcome, ReminderOutcome::NotDue);
  // Two failed shows and one that worked. The NotDue call returned without calling the show
  // function.
  EXPECT_EQ(shows, 3);
  // A file that does not exist counts as no reminder set, which is a different outcome from one
  // that is not due.
  EXPECT_EQ(ShowReminderIfDue(dir.path / "none.json", evening, working).outcome,
            ReminderOutcome::NotSet);
}
