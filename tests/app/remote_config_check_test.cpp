#include <gtest/gtest.h>

#include "../platform/services/temp_dir.h"
#include "run_game.h"

namespace {

TEST(CheckRemoteConfig, PrintsEveryRefusedValueAndFails) {
  ServicesTempDir dir;
  auto doc = dir.Write("remote.json", R"({"Burner_ProcessSpeed_BurnerProcess": "nan",
      "Burner_SwipMoveSpeed_BurnerProcess": 0, "AdInterval": 1e30,
      "Burner_WatchAdsSetCoin": 99999999999999999999, "OfferBonusRate": 30, "Typo": 1})");
  GameRun run = RunGame({"--check-remote-config", doc.string()}, dir.path);
  EXPECT_EQ(run.code, 1) << run.output;
  for (const char* line :
       {"Burner_ProcessSpeed_BurnerProcess: refused: value \"nan\" is not a finite number",
        "Burner_SwipMoveSpeed_BurnerProcess: refused: value \"0\" is outside 0.75 .. 1.5",
        "AdInterval: refused: value \"1e+30\" is outside 0 .. 3600000",
        "Burner_WatchAdsSetCoin: refused: value \"1e+20\" is outside 1 .. 1000", "Typo: ignored",
        "4 of 6 values refused"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  EXPECT_EQ(run.output.find("OfferBonusRate: refused"), std::string::npos);
}

TEST(CheckRemoteConfig, AcceptedMalformedAndMissingDocuments) {
  ServicesTempDir dir;
  auto good = dir.Write("good.json", R"({"parameters": {"AdInterval":
      {"defaultValue": {"value": "20000"}}, "LevelTableId": {"defaultValue": {"value": "2"}}}})");
  auto typed = dir.Write("typed.json",
                         R"({"parameters":{"AdInterval":{"defaultValue":{"useInAppDefault":1}}}})");
  GameRun ok = RunGame({"--check-remote-config", good.string()}, dir.path);
  EXPECT_EQ(ok.code, 0) << ok.output;
  EXPECT_NE(ok.output.find("0 of 2 values refused"), std::string::npos) << ok.output;
  GameRun bad = RunGame({"--check-remote-config", typed.string()}, dir.path);
  EXPECT_EQ(bad.code, 1) << bad.output;
  EXPECT_NE(bad.output.find("useInAppDefault"), std::string::npos) << bad.output;
  GameRun none = RunGame({"--check-remote-config", (dir.path / "none.json").string()}, dir.path);
  EXPECT_EQ(none.code, 2) << none.output;
}

}  // namespace
