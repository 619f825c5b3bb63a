/*
 * Checks the log of JSON lines that DesktopAnalytics keeps in a data directory by reading the
 * files back from disk. The events are logged inside an inner block, so the object is destroyed
 * before its files are read. Two tests then open a second object on the same directory, as a
 * restart would, and expect it to carry on with the same client id or the same file. Together they
 * fix the types and order of the parameters on a line, what the collection switch drops, and how
 * old files are numbered and discarded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/services/analytics.h"
#include "temp_dir.h"

using namespace services;

namespace {

std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  // A line that is not valid JSON makes parse throw, which fails the calling test. A file that
  // cannot be opened gives an empty list.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(DesktopAnalytics, OneTypedObjectPerLineWhileCollectionIsOn) {
  ServicesTempDir dir;
  std::string client;
  {
    DesktopAnalytics analytics(dir.path);
    client = analytics.clientId();
    analytics.SetUserProperty("seed", "7");
    analytics.LogEvent(
        "level_end",
        {{"level_name", std::string("7")}, {"level_number", int64_t{7}}, {"value", 2.5}});
    // What is logged while collection is off is dropped, not kept for later: four calls write
    // something or try to, and three lines remain, with post_step missing.
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("post_step", {{"now_step_string", std::string("4")}});
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("dad_play_interstitial");
  }
  auto lines = Lines(dir.path / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["user_property"], "seed");
  EXPECT_EQ(lines[0]["value"], "7");
  EXPECT_EQ(lines[1]["event"], "level_end");
  EXPECT_TRUE(lines[1]["params"]["level_name"].is_string());
  // The name "7" and the number 7 must stay apart as string and integer in the file.
  EXPECT_TRUE(lines[1]["params"]["level_number"].is_number_integer());
  EXPECT_EQ(lines[1]["params"]["value"], 2.5);
  // An event without parameters still carries an empty object. A missing key would read as null
  // and fail here.
  EXPECT_EQ(lines[2]["params"], nlohmann::json::object());
  for (auto& l : lines) {
    EXPECT_EQ(l["client_id"], client);
    EXPECT_TRUE(l["time"].is_number_integer());
  }
  // The same install keeps its client id.
  DesktopAnalytics again(dir.path);
  EXPECT_EQ(again.clientId(), client);
}

TEST(DesktopAnalytics, ParametersGoOutInTheOrderSent) {
  // Every event of the catalogue with its parameters in the catalogue's order.
  const std::vector<AnalyticsEvent> catalogue = {
      {"level_start", {{"level_name", std::string("7")}, {"level_number", int64_t{7}}}},
      {"level_end",
       {{"level_name", std::string("7")},
        {"level_number", int64_t{7}},
        {"success", std::string("1")},
        {"score", int64_t{3}}}},
      {"clear_stage", {{"stage_number_string", std::string("7")}, {"stage_number", int64_t{7}}}},
      {"spend_virtual_currency",
       {{"virtual_currency_name", std::string("coin")},
        {"value", 250.0},
        {"item_name", std::string("n_Gold")},
        {"item_category", std::string("n2")}}},
      {"earn_virtual_currency",
       {{"virtual_currency_name", std::string("coin")},
        {"value", 90.5},
        {"earn_type", std::string("ad")}}},
      {"dad_play_reward", {{"ad_type", std::string("result_bonus")}}},
      {"post_step", {{"now_step_string", std::string("4")}}},
  };
  ServicesTempDir dir;
  {
    DesktopAnalytics analytics(dir.path);
    for (const auto& e : catalogue) analytics.LogEvent(e.name, e.parameters);
  }
  std::ifstream in(dir.path / "analytics.jsonl");
  for (const auto& e : catalogue) {
    SCOPED_TRACE(e.name);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // The ordered parser keeps the keys as they stand in the file. The plain one sorts them by
    // name, so score would come before success in level_end and the check would say nothing about
    // the writer.
    auto params = nlohmann::ordered_json::parse(line)["params"];
    std::vector<std::string> sent, written;
    for (const auto& p : e.parameters) sent.push_back(p.name);
    for (const auto& [name, value] : params.items()) written.push_back(name);
    EXPECT_EQ(written, sent);
  }
}

TEST(DesktopAnalytics, TheFileRotatesBySizeKeepingAFewOldOnes) {
  ServicesTempDir dir;
  {
    // Two hundred lines are more than three files of 2000 bytes can hold, so the oldest events are
    // gone by the end.
    DesktopAnalytics analytics(dir.path, {/*maxBytes=*/2000, /*keepFiles=*/2});
    for (int i = 0; i < 200; ++i) analytics.LogEvent("post_step", {{"n", int64_t{i}}});
  }
  std::set<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir.path))
    names.insert(e.path().filename().string());
  // Comparing the whole set also proves that no third old file is left behind.
  EXPECT_EQ(names, (std::set<std::string>{"analytics.jsonl", "analytics.1.jsonl",
                                          "analytics.2.jsonl", "analytics_client_id"}));
  // Since the logged numbers run from 0 to 199, 1000 marks that no file has been read yet. The
  // oldest file may start at any number; each later one must start right after the last number of
  // the file before.
  int64_t previous = 1000;  // the numbers run on from file to file, oldest file first
  for (const char* name : {"analytics.2.jsonl", "analytics.1.jsonl", "analytics.jsonl"}) {
    SCOPED_TRACE(name);
    EXPECT_LE(std::filesystem::file_size(dir.path / name), 2000u);
    auto lines = Lines(dir.path / name);
    ASSERT_FALSE(lines.empty());
    int64_t first = lines.front()["params"]["n"];
    if (previous != 1000) {
      EXPECT_EQ(first, previous + 1);
    }
    previous = lines.back()["params"]["n"];
  }
  // The newest event is in the current file, so rotation lost nothing at the end.
  EXPECT_EQ(previous, 199);
  // A later start goes on where the last one stopped, within the same limit.
  {
    // The new object has to count the bytes already in the file. Counting from zero would let the
    // file grow past 2000.
    DesktopAnalytics again(dir.path, {2000, 2});
    for (int i = 0; i < 30; ++i) again.LogEvent("dad_play_interstitial");
  }
  EXPECT_LE(std::filesystem::file_size(dir.path / "analytics.jsonl"), 2000u);
  EXPECT_EQ(Lines(dir.path / "analytics.jsonl").back()["event"], "dad_play_interstitial");
  EXPECT_FALSE(std::filesystem::exists(dir.path / "analytics.3.jsonl"));
}

}  // namespace
