/*
 * Follows remote configuration from document text to the value a game reads. The first tests parse
 * documents, check values against rules and convert them. The later ones run DesktopRemoteConfig
 * against files and a local HTTP server: a fetch only stores its result, ActivateAsync makes it
 * current, and the data directory carries it to the next start. FetchNow and ActivateNow turn the
 * asynchronous calls into plain ones by polling. Tests that expect warnings capture the log and
 * switch off the console, a global setting they restore at the end.
 */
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

// A document with a "parameters" member is read as a template, other objects as plain key and
// value pairs. A parameter marked useInAppDefault is left out of the result, so the default the
// game set stays in force.
TEST(RemoteConfigDocument, TemplateAndFlatShapes) {
  std::string error;
  auto t = ParseRemoteDocument(
      R"({"parameters": {"AdInterval": {"defaultValue": {"value": "15000"}},
                         "LevelTableId": {"defaultValue": {"useInAppDefault": true}}},
          "version": {"versionNumber": "3"}})",
      error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(*t, (RemoteValues{{"AdInterval", "15000"}}));
  // Numbers and switches are turned into text, so both shapes give the same kind of map: 15000
  // becomes "15000" and true becomes "true".
  auto flat = ParseRemoteDocument(
      R"({"AdInterval": 15000, "OfferBonusRate": 30.5, "Skip": true, "LevelTableId": "2"})", error);
  ASSERT_TRUE(flat) << error;
  EXPECT_EQ(*flat, (RemoteValues{{"AdInterval", "15000"},
                                 {"LevelTableId", "2"},
                                 {"OfferBonusRate", "30.5"},
                                 {"Skip", "true"}}));
}

// One bad member refuses the whole document, and there must be a reason for each refusal. The two
// shapes differ in strictness: a flat value may be a bare number, while a template's value must be
// text, so 5 is refused there.
TEST(RemoteConfigDocument, RefusedDocumentsSayWhy) {
  for (const char* text :
       {"{not json", "[1, 2]", R"({"AdInterval": [1]})", R"({"AdInterval": null})",
        R"({"parameters": []})", R"({"parameters": {"A": {"value": "1"}}})",
        R"({"parameters": {"A": {"defaultValue": {"value": 5}}}})",
        // Wrongly typed members used to throw out of the reader.
        R"({"parameters": {"AdInterval": {"defaultValue": {"useInAppDefault": 1}}}})",
        R"({"parameters": {"AdInterval": {"defaultValue": {"useInAppDefault": "true"}}}})",
        R"({"parameters": {"AdInterval": {"defaultValue": {"useInAppDefault": null}}}})",
        R"({"parameters": {"AdInterval": {"defaultValue": [true]}}})",
        R"({"parameters": {"AdInterval": "15000"}})", R"({"parameters": null})", "", "\"x\""}) {
    std::string error;
    EXPECT_FALSE(ParseRemoteDocument(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // A useInAppDefault of false acts as if it were absent, and the value beside it is taken.
  std::string error;
  auto off = ParseRemoteDocument(
      R"({"parameters": {"A": {"defaultValue": {"useInAppDefault": false, "value": "3"}}}})",
      error);
  ASSERT_TRUE(off) << error;
  EXPECT_EQ(*off, (RemoteValues{{"A", "3"}}));
}

TEST(RemoteConfigDocument, ValuesAreCheckedForTheirFormAndRange) {
  // The type of a key's default decides the form its value must have, and the second list adds a
  // range for some keys. A key without a default, such as Unknown, has no rule and passes.
  ValueRules rules = MakeValueRules({{"AdInterval", int64_t{15000}},
                                     {"Speed", int64_t{1}},
                                     {"Rate", 25.0},
                                     {"Flag", false},
                                     {"Name", std::string("Levels")}},
                                    {{"Speed", {0.75, 4}}, {"AdInterval", {0, 3600000}}});
  struct Case {
    const char* key;
    const char* value;
    const char* reason;  // empty: accepted
    // Separates text that cannot be read as the key's type from a number that reads well but is
    // not allowed. "soon" is the first kind; "nan" and "0" for Speed are the second.
    bool wrongForm;
  };
  // Both ends of a range belong to it, so Speed accepts 4. "1e30" is a finite number and fails on
  // range, while "1e999" is too large for a double and fails as not finite. The twenty nines do
  // not fit 64 bits but still get the range reason, so the comparison must not go through an
  // integer.
  const Case cases[] = {
      {"AdInterval", "20000", "", false},
      {"AdInterval", " 1.5 ", "", false},  // decimals pass for whole numbers; getters truncate
      {"Rate", "1e2", "", false},
      {"Flag", "TRUE", "", false},
      {"Name", "anything", "", false},
      {"Unknown", "x", "", false},
      {"AdInterval", "", "", false},  // empty answers the caller's fallback
      {"Speed", "4", "", false},
      {"AdInterval", "soon", "is not a number", true},
      {"Flag", "maybe", "is not a switch (true or false)", true},
      {"Speed", "nan", "is not a finite number", false},
      {"Speed", "inf", "is not a finite number", false},
      {"Speed", "-infinity", "is not a finite number", false},
      {"Speed", "0", "is outside 0.75 .. 4", false},
      {"Speed", "1e9", "is outside 0.75 .. 4", false},
      {"AdInterval", "1e30", "is outside 0 .. 3600000", false},
      {"AdInterval", "99999999999999999999", "is outside 0 .. 3600000", false},
      {"AdInterval", "1e999", "is not a finite number", false},
      {"AdInterval", "-1", "is outside 0 .. 3600000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    auto refused = CheckValues({{c.key, c.value}}, rules);
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    if (!*c.reason) {
      EXPECT_TRUE(refused.empty()) << refused.front().Describe();
      continue;
    }
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].key, c.key);
    EXPECT_EQ(refused[0].value, c.value);
    EXPECT_EQ(refused[0].reason, c.reason);
    EXPECT_EQ(refused[0].wrongForm, c.wrongForm);
  }
}

TEST(ConfigValue, Conversions) {
  // One more than 2 to the power 32, a value that would come back as 1 if it passed through 32
  // bits.
  EXPECT_EQ((ConfigValue{"4294967297"}).LongValue(), 4294967297LL);
  EXPECT_EQ((ConfigValue{"2.9"}).LongValue(), 2);
  EXPECT_EQ((ConfigValue{"x"}).LongValue(), 0);
  EXPECT_DOUBLE_EQ((ConfigValue{"25"}).DoubleValue(), 25.0);
  EXPECT_TRUE((ConfigValue{"Yes"}).BooleanValue());
  EXPECT_FALSE((ConfigValue{"0"}).BooleanValue());
  // A whole double is written without a fraction, so a default of 25.0 reads the same as a remote
  // "25".
  EXPECT_EQ(DefaultText(25.0), "25");
  EXPECT_EQ(DefaultText(true), "true");
  EXPECT_EQ(DefaultText(int64_t{1}), "1");
}

// Polls until the fetch has ended (the worker thread reads the file).
TaskOutcome FetchNow(DesktopRemoteConfig& rc) {
  std::optional<TaskOutcome> outcome;
  rc.FetchAsync(0, [&](TaskOutcome o) { outcome = o; });
  // Gives up after 2000 rounds of at least a millisecond each, so a fetch that never ends fails
  // the test instead of hanging it. The time handed to Poll moves on by 0.01 a round.
  for (int i = 0; i < 2000 && !outcome; ++i) {
    rc.Poll(i * 0.01);
    if (!outcome) usleep(1000);
  }
  EXPECT_TRUE(outcome.has_value());
  // After a timeout the caller still gets an outcome, one that no test here expects, instead of
  // reading an empty optional.
  return outcome.value_or(TaskOutcome::Canceled);
}

// One Poll must be enough to have the callback run. Its flag is ignored, so this also serves when
// there is nothing new to activate.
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
    // The fetched document lacks this key, so the default answers. A key known to neither, like
    // the next one, reports Static.
    EXPECT_EQ(rc.GetValue("Other").source, ValueSource::Default);
    EXPECT_EQ(rc.GetValue("Nope").source, ValueSource::Static);
  }
  // This object makes no fetch and sets no defaults, so the value and the fetch time can only come
  // from what the first one kept in the data directory.
  DesktopRemoteConfig next({"", dir.path / "data"});
  EXPECT_EQ(next.GetValue("AdInterval").text, "20000");
  EXPECT_GT(next.Info().fetchTimeMs, 0);
}

TEST(DesktopRemoteConfig, BadDocumentsAndMissingFilesAreFailedFetches) {
  ServicesTempDir dir;
  engine::LogCapture log;
  engine::Debug::SetConsoleEnabled(false);
  auto bad = dir.Write("bad.json", "{\"AdInterval\": ");
  // A value of the wrong form fails the whole fetch, unlike one out of range, which is dropped
  // while the rest is taken.
  auto wrong = dir.Write("wrong.json", R"({"AdInterval": "soon"})");
  auto typed = dir.Write("typed.json",
                         R"({"parameters":{"AdInterval":{"defaultValue":{"useInAppDefault":1}}}})");
  auto text = dir.Write(
      "text.json", R"({"parameters":{"AdInterval":{"defaultValue":{"useInAppDefault":"true"}}}})");
  // Cut off JSON, a value of the wrong form, wrongly typed flags, a missing file and two kinds of
  // address that are not fetched must all end alike: a faulted task, one warning and unchanged
  // values.
  for (std::string source :
       {bad.string(), wrong.string(), typed.string(), text.string(),
        (dir.path / "none.json").string(), std::string("ftp://example.com/x.json"),
        std::string("file:///etc/passwd")}) {
    SCOPED_TRACE(source);
    // Cleared each round so the count below is for this source alone.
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
  // Capturing starts before the object is built, so a warning raised while it reads its store is
  // caught.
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
    // Retry-After is in seconds and the end time in milliseconds, so 120 must move the end at
    // least 120'000 past the time taken before the fetch.
    res.set_header("Retry-After", "120");
  });
  // Binding before the thread starts makes the port known here, and the wait for is_running keeps
  // the fetch from arriving before the server listens.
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
  // Within the throttled time a fetch fails at once without contacting the server, so the request
  // count stays at 1.
  EXPECT_EQ(FetchNow(rc), TaskOutcome::Faulted);
  EXPECT_EQ(requests, 1);
  // listen_after_bind returns only after stop, so joining first would wait forever.
  server.stop();
  thread.join();
}

// A value out of range is dropped with one warning naming it; the rest of the
// document is taken, and the value kept by an earlier build obeys today's range.
TEST(DesktopRemoteConfig, ValuesOutOfRangeAreRefusedFetchedOrKept) {
  ServicesTempDir dir;
  engine::LogCapture log;
  engine::Debug::SetConsoleEnabled(false);
  std::map<std::string, DefaultValue> defaults = {{"AdInterval", int64_t{15000}},
                                                  {"Speed", int64_t{1}}};
  ValueBounds bounds = {{"Speed", {0.75, 4}}, {"AdInterval", {0, 3600000}}};
  auto doc = dir.Write("remote.json", R"({"AdInterval": 20000, "Speed": "nan"})");
  {
    DesktopRemoteConfig rc({doc.string(), dir.path / "data"});
    rc.SetDefaults(defaults);
    rc.SetValueBounds(bounds);
    // "nan" is not a wrong form, so the fetch completes and only Speed is left out.
    EXPECT_EQ(FetchNow(rc), TaskOutcome::Completed);
    ActivateNow(rc);
    EXPECT_EQ(rc.GetValue("AdInterval").text, "20000");
    EXPECT_EQ(rc.GetValue("Speed").text, "1");
    EXPECT_EQ(rc.GetValue("Speed").source, ValueSource::Default);
    EXPECT_EQ(log.Count("Remote config:"), 1);
    EXPECT_TRUE(log.Contains("\"nan\" of \"Speed\""));
  }
  // What an earlier build kept, before the ranges existed.
  dir.Write("data/remote_config.json",
            R"({"fetch_time_ms": "soon", "values": {"Speed": "0", "AdInterval": "1e30"}})");
  log.Clear();
  DesktopRemoteConfig next({"", dir.path / "data"});
  next.SetDefaults(defaults);
  next.SetValueBounds(bounds);
  // The kept "0" is below 0.75, so the default shows through; "1e30" is likewise above 3600000.
  EXPECT_EQ(next.GetValue("Speed").text, "1");
  EXPECT_EQ(next.GetValue("AdInterval").text, "15000");
  // One warning for each refused value. The badly typed fetch time adds none, and setting defaults
  // and bounds in two calls must not repeat them.
  EXPECT_EQ(log.Count("Remote config:"), 2);
  engine::Debug::SetConsoleEnabled(true);
}

// A server that sends a wrongly typed document: refused with one warning,
// every launch plays on the defaults.
TEST(DesktopRemoteConfig, WronglyTypedDocumentOverHttpIsRefused) {
  httplib::Server server;
  server.Get("/rc", [&](const httplib::Request&, httplib::Response& res) {
    // The HTTP answer itself succeeds, so the refusal has to come from reading the document.
    res.set_content(R"({"parameters":{"AdInterval":{"defaultValue":{"useInAppDefault":1}}}})",
                    "application/json");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  ServicesTempDir dir;
  engine::LogCapture log;
  engine::Debug::SetConsoleEnabled(false);
  DesktopRemoteConfig rc({"http://127.0.0.1:" + std::to_string(port) + "/rc", dir.path});
  rc.SetDefaults({{"AdInterval", int64_t{15000}}});
  EXPECT_EQ(FetchNow(rc), TaskOutcome::Faulted);
  EXPECT_EQ(log.Count("useInAppDefault"), 1);
  EXPECT_EQ(rc.GetValue("AdInterval").text, "15000");
  engine::Debug::SetConsoleEnabled(true);
  server.stop();
  thread.join();
}

}  // namespace
