#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <thread>

#include "platform/engine/log.h"
#include "platform/services/desktop_remote_config.h"
#include "platform/services/remote_config_document.h"
#include "temp_dir.h"

using namespace services;

namespace {

TEST(RemoteConfigDocument, TemplateAndFlatShapes) {
  std::string error;
  auto t = ParseRemoteDocument(
      R"({"parameters": {"AdInterval": {"defaultValue": {"value": "15000"}},
                         "LevelTableId": {"defaultValue": {"useInAppDefault": true}}},
          "version": {"versionNumber": "3"}})",
      error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(*t, (RemoteValues{{"AdInterval", "15000"}}));
  auto flat = ParseRemoteDocument(
      R"({"AdInterval": 15000, "OfferBonusRate": 30.5, "Skip": true, "LevelTableId": "2"})", error);
  ASSERT_TRUE(flat) << error;
  EXPECT_EQ(*flat, (RemoteValues{{"AdInterval", "15000"},
                                 {"LevelTableId", "2"},
                                 {"OfferBonusRate", "30.5"},
                                 {"Skip", "true"}}));
}

TEST(RemoteConfigDocument, RefusedDocumentsSayWhy) {
  for (const char* text :
       {"{not json", "[1, 2]", R"({"AdInterval": [1]})", R"({"AdInterval": null})",
        R"({"parameters": []})", R"({"parameters": {"A": {"value": "1"}}})",
        R"({"parameters": {"A": {"defaultValue": {"value": 5}}}})"}) {
    std::string error;
    EXPECT_FALSE(ParseRemoteDocument(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(RemoteConfigDocument, ValuesMustReadInTheirDefaultsType) {
  std::map<std::string, DefaultValue> defaults = {{"AdInterval", int64_t{15000}},
                                                  {"Rate", 25.0},
                                                  {"Flag", false},
                                                  {"Name", std::string("Levels")}};
  std::string error;
  EXPECT_TRUE(CheckValueForms({{"AdInterval", "20000"},
                               {"Rate", "1e2"},
                               {"Flag", "TRUE"},
                               {"Name", "anything"},
                               {"Unknown", "x"},
                               {"AdInterval2", ""}},
                              defaults, error));
  EXPECT_TRUE(CheckValueForms({{"AdInterval", "1.5"}}, defaults,
                              error));  // speed factors are whole-number defaults
  EXPECT_FALSE(CheckValueForms({{"AdInterval", "soon"}}, defaults, error));
  EXPECT_NE(error.find("AdInterval"), std::string::npos);
  EXPECT_FALSE(CheckValueForms({{"Flag", "maybe"}}, defaults, error));
}

TEST(ConfigValue, Conversions) {
  EXPECT_EQ((ConfigValue{"4294967297"}).LongValue(), 4294967297LL);
  EXPECT_EQ((ConfigValue{"2.9"}).LongValue(), 2);
  EXPECT_EQ((ConfigValue{"x"}).LongValue(), 0);
  EXPECT_DOUBLE_EQ((ConfigValue{"25"}).DoubleValue(), 25.0);
  EXPECT_TRUE((ConfigValue{"Yes"}).BooleanValue());
  EXPECT_FALSE((ConfigValue{"0"}).BooleanValue());
  EXPECT_EQ(DefaultText(25.0), "25");
  EXPECT_EQ(DefaultText(true), "true");
  EXPECT_EQ(DefaultText(int64_t{1}), "1");
}

// Polls until the fetch has ended (the worker thread reads the file).
TaskOutcome FetchNow(DesktopRemoteConfig& rc) {
  std::optional<TaskOutcome> outcome;
  rc.FetchAsync(0, [&](TaskOutcome o) { outcome = o; });
  for (int i = 0; i < 2000 && !outcome; ++i) {
    rc.Poll(i * 0.01);
    if (!outcome) usleep(1000);
  }
  EXPECT_TRUE(outcome.has_value());
  return outcome.value_or(TaskOutcome::Canceled);
}

void ActivateNow(DesktopRemoteConfig& rc) {
  bool done = false;
  rc.ActivateAsync([&](bool) { done = true; });
  rc.Poll(0);
  EXPECT_TRUE(done);
}

TEST(DesktopRemoteConfig, FileFetchActivatesAndIsActiveAtTheNextStart) {
  ServicesTempDir dir;
  auto doc = dir.Write("remote.json", R"({"AdInterval": 20000})");
  {
    DesktopRemoteConfig rc({doc.string(), dir.path / "data"});
    rc.SetDefaults({{"AdInterval", int64_t{15000}}, {"Other", int64_t{5}}});
    EXPECT_EQ(rc.GetValue("AdInterval").text, "15000");
    EXPECT_EQ(FetchNow(rc), TaskOutcome::Completed);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("AdInterval").text, "15000");  // fetched, not yet active
    ActivateNow(rc);
    EXPECT_EQ(rc.GetValue("AdInterval").text, "20000");
    EXPECT_EQ(rc.GetValue("AdInterval").source, ValueSource::Remote);
    EXPECT_EQ(rc.GetValue("Other").source, ValueSource::Default);
    EXPECT_EQ(rc.GetValue("Nope").source, ValueSource::Static);
  }
  DesktopRemoteConfig next({"", dir.path / "data"});
  EXPECT_EQ(next.GetValue("AdInterval").text, "20000");
  EXPECT_GT(next.Info().fetchTimeMs, 0);
}

TEST(DesktopRemoteConfig, BadDocumentsAndMissingFilesAreFailedFetches) {
  ServicesTempDir dir;
  engine::LogCapture log;
  engine::Debug::SetConsoleEnabled(false);
  auto bad = dir.Write("bad.json", "{\"AdInterval\": ");
  auto wrong = dir.Write("wrong.json", R"({"AdInterval": "soon"})");
  for (std::string source :
       {bad.string(), wrong.string(), (dir.path / "none.json").string(),
        std::string("ftp://example.com/x.json"), std::string("file:///etc/passwd")}) {
    SCOPED_TRACE(source);
    log.Clear();
    DesktopRemoteConfig rc({source, dir.path / "data"});
    rc.SetDefaults({{"AdInterval", int64_t{15000}}});
    EXPECT_EQ(FetchNow(rc), TaskOutcome::Faulted);
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(log.Count("Remote config:"), 1);
    ActivateNow(rc);  // nothing fetched: nothing changes
    EXPECT_EQ(rc.GetValue("AdInterval").text, "15000");
  }
  engine::Debug::SetConsoleEnabled(true);
}

TEST(DesktopRemoteConfig, DamagedStoreFileStartsFromTheDefaults) {
  ServicesTempDir dir;
  std::filesystem::create_directories(dir.path / "data");
  dir.Write("data/remote_config.json", "{{{");
  engine::LogCapture log;
  engine::Debug::SetConsoleEnabled(false);
  DesktopRemoteConfig rc({"", dir.path / "data"});
  rc.SetDefaults({{"AdInterval", int64_t{15000}}});
  EXPECT_EQ(rc.GetValue("AdInterval").text, "15000");
  EXPECT_TRUE(log.Contains("unreadable"));
  engine::Debug::SetConsoleEnabled(true);
}

TEST(DesktopRemoteConfig, ThrottledServerIsNotAskedAgainUntilTheEnd) {
  httplib::Server server;
  int requests = 0;
  server.Get("/rc", [&](const httplib::Request&, httplib::Response& res) {
    ++requests;
    res.status = 429;
    res.set_header("Retry-After", "120");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  ServicesTempDir dir;
  DesktopRemoteConfig rc({"http://127.0.0.1:" + std::to_string(port) + "/rc", dir.path});
  int64_t before = WallClockMs();
  EXPECT_EQ(FetchNow(rc), TaskOutcome::Faulted);
  FetchInfo info = rc.Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_GE(info.throttledEndTimeMs, before + 120'000);
  EXPECT_EQ(FetchNow(rc), TaskOutcome::Faulted);
  EXPECT_EQ(requests, 1);
  server.stop();
  thread.join();
}

}  // namespace
