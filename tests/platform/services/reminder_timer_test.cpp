// The reminder's systemd user timer is switched with `systemctl --user`; a
// stand-in systemctl records what it was asked, or fails as a session
// without a user manager does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/engine/log.h"
#include "platform/services/reminder_timer.h"
#include "tests/temp_dir.h"

namespace {

std::string FakeSystemctl(const TempDir& dir, const std::string& body) {
  static int n = 0;
  auto path = dir.Write("systemctl" + std::to_string(++n), "#!/bin/sh\n" + body + "\n");
  chmod(path.c_str(), 0755);
  return path.string();
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ReminderTimer, SwitchesTheInstalledTimerOnAndOffForThisUser) {
  TempDir dir;
  services::ReminderTimer timer(
      FakeSystemctl(dir, "echo \"$@\" >> '" + (dir.path / "calls").string() + "'"));
  timer.Set(true);
  EXPECT_TRUE(timer.Wait());
  timer.Set(false);
  EXPECT_TRUE(timer.Wait());
  EXPECT_EQ(Read(dir.path / "calls"),
            "--user enable ember-grill-reminder.timer\n"
            "--user start ember-grill-reminder.timer\n"
            "--user disable ember-grill-reminder.timer\n"
            "--user stop ember-grill-reminder.timer\n");
}

TEST(ReminderTimer, WithoutAUserManagerItIsEnabledForTheNextLoginAndFailuresAreOneLine) {
  TempDir dir;
  struct Case {
    std::string systemctl;
    bool switched;
    std::string line;
  } cases[] = {
      // No user manager: enabling works (a link in ~/.config), starting does not.
      {FakeSystemctl(dir,
                     "[ \"$2\" = enable ] && { echo 'Created symlink' >&2; exit 0; }\n"
                     "echo 'Failed to connect to bus: No medium found' >&2; exit 1"),
       true,
       "daily reminder timer on from the next login (Failed to connect to bus: No medium found)"},
      // Not installed (a game run from its build folder).
      {FakeSystemctl(dir,
                     "echo 'Created nothing' >&2\n"
                     "echo 'Failed to enable unit: Unit file ember-grill-reminder.timer does "
                     "not exist.' >&2; exit 1"),
       false,
       "not switched on: Failed to enable unit: Unit file ember-grill-reminder.timer does "
       "not exist."},
      {(dir.path / "no-such-systemctl").string(), false, "is not installed"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    services::ReminderTimer timer(c.systemctl);
    timer.Set(true);
    EXPECT_EQ(timer.Wait(), c.switched) << c.line;
    EXPECT_EQ(log.Count("daily reminder timer"), 1) << c.line;
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
  }
}
