// The reminder's systemd user timer is switched with `systemctl --user`; a
// stand-in systemctl records what it was asked, or fails as a session
// without a user manager does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/engine/log.h"
#include "platform/services/reminder_timer.h"
#include "temp_dir.h"

namespace {

std::string FakeSystemctl(const ServicesTempDir& dir, const std::string& body) {
  auto path = dir.Write("systemctl", "#!/bin/sh\n" + body + "\n");
  chmod(path.c_str(), 0755);
  return path.string();
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ReminderTimer, SwitchesTheInstalledTimerOnAndOffForThisUser) {
  ServicesTempDir dir;
  services::ReminderTimer timer(
      FakeSystemctl(dir, "echo \"$@\" >> '" + (dir.path / "calls").string() + "'"));
  timer.Set(true);
  EXPECT_TRUE(timer.Wait());
  timer.Set(false);
  EXPECT_TRUE(timer.Wait());
  EXPECT_EQ(Read(dir.path / "calls"),
            "--user enable --now ember-grill-reminder.timer\n"
            "--user disable --now ember-grill-reminder.timer\n");
}

TEST(ReminderTimer, WithoutAUserManagerOrSystemctlItFailsQuietlyWithOneLine) {
  ServicesTempDir dir;
  struct Case {
    std::string systemctl, line;
  } cases[] = {
      {FakeSystemctl(dir, "echo 'Failed to connect to bus: No medium found' >&2; exit 1"),
       "daily reminder timer not switched on: Failed to connect to bus: No medium found"},
      {(dir.path / "no-such-systemctl").string(), "is not installed"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    services::ReminderTimer timer(c.systemctl);
    timer.Set(true);
    EXPECT_FALSE(timer.Wait());
    EXPECT_EQ(log.Count("daily reminder timer"), 1) << c.systemctl;
    EXPECT_TRUE(log.Contains(c.line)) << c.systemctl;
  }
}
