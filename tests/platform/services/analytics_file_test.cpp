#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/analytics.h"
#include "temp_dir.h"

using namespace services;

namespace {

std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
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
  EXPECT_TRUE(lines[1]["params"]["level_number"].is_number_integer());
  EXPECT_EQ(lines[1]["params"]["value"], 2.5);
  EXPECT_EQ(lines[2]["params"], nlohmann::json::object());
  for (auto& l : lines) {
    EXPECT_EQ(l["client_id"], client);
    EXPECT_TRUE(l["time"].is_number_integer());
  }
  // The same install keeps its client id.
  DesktopAnalytics again(dir.path);
  EXPECT_EQ(again.clientId(), client);
}

}  // namespace
