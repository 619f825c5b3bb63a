/*
 * Hands JSON documents to the binary's remote configuration check and compares the exit code and
 * the printed report. The expected codes are 0 when everything is accepted, 1 when a value, field
 * or condition is rejected, and 2 when the document is missing or the seed property is out of
 * range. One test also starts the game with the document it has just checked, to tie the report to
 * the values the game really loads. Each test writes its documents into a temporary directory of
 * its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../platform/services/temp_dir.h"
#include "run_game.h"

namespace {

// Every one of `lines` is in what the check printed.
void ExpectLines(const GameRun& run, std::initializer_list<const char*> lines) {
  // Each text is searched for on its own, anywhere in the output. Part of a line is enough, and
  // the order of the lines is not checked.
  for (const char* line : lines)
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

// Covers the two grounds for refusal, a value that is not a finite number and one outside its
// range, next to an unknown key and a valid value. Of the six entries four are refused; the
// unknown "Typo" is only ignored but still counts towards the six.
TEST(CheckRemoteConfig, PrintsEveryRefusedValueAndFails) {
  ServicesTempDir dir;
  // JSON has no literal for NaN, so it is passed as a string. The 20-digit integer is expected
  // back as "1e+20", not with the digits written here.
  auto doc = dir.Write("remote.json", R"({"Burner_ProcessSpeed_BurnerProcess": "nan",
      "Burner_SwipMoveSpeed_BurnerProcess": 0, "AdInterval": 1e30,
      "Burner_WatchAdsSetCoin": 99999999999999999999, "OfferBonusRate": 30, "Typo": 1})");
  GameRun run = RunGame({"--check-remote-config", doc.string()}, dir.path);
  EXPECT_EQ(run.code, 1) << run.output;
  ExpectLines(
      run, {"Burner_ProcessSpeed_BurnerProcess: refused: value \"nan\" is not a finite number",
            "Burner_SwipMoveSpeed_BurnerProcess: refused: value \"0\" is outside 0.75 .. 1.5",
            "AdInterval: refused: value \"1e+30\" is outside -2147483648 .. 3600000",
            // Beyond what a whole number holds, even a clamped value is refused.
            "Burner_WatchAdsSetCoin: refused: value \"1e+20\" is outside -2147483648 .. 2147483647",
            "Typo: ignored", "4 of 6 values refused"});
  // 30 is a valid rate, so a refusal line for it would mean the check rejects too much.
  EXPECT_EQ(run.output.find("OfferBonusRate: refused"), std::string::npos);
}

// An odd value is no failure when the code reading it can cope: it is either clamped to the
// nearest limit, as 5000 becomes 1000, or mapped to a special meaning, as an interval of 0 means
// no visits. All 16 values are accepted, and 15 of them get an explaining line.
TEST(CheckRemoteConfig, ValuesTheirReaderClampsOrMapsAreAcceptedAndExplained) {
  ServicesTempDir dir;
  auto doc = dir.Write("remote.json", R"({"Burner_ResultCoinThreeStarSetValue": 0,
      "Burner_ResultCoinTwoStarSetValue": 5000, "Burner_WatchAdsSetCoin": -3,
      "Burner_CuttingSpeed_CuttingFoodProcess": 0, "Burner_WashableRange_WashingupProcess": 7.5,
      "Burner_ClearPoint_WashingupProcess": 150, "Burner_ProcessSpeed_SeasoningProcess": 0.1,
      "Burner_ProcessRange_BurnerProcess": 9, "AdInterval": -1, "Burner_VipCustomerInterval": 0,
      "Burner_SortPuzzleType": 2, "KeyAppearenceRate": 150, "OfferBonusRate": -5,
      "Burner_MysteriousBonus_AdditionValue1": 400, "Burner_HapticTypes_BurnerProcess": 9,
      "Burner_RoomDecoration_AdButtonRate": 50})");
  GameRun run = RunGame({"--check-remote-config", doc.string()}, dir.path);
  EXPECT_EQ(run.code, 0) << run.output;
  ExpectLines(
      run, {"Burner_ResultCoinThreeStarSetValue: value \"0\" clamped to 1",
            "Burner_ResultCoinTwoStarSetValue: value \"5000\" clamped to 1000",
            "Burner_WatchAdsSetCoin: value \"-3\" clamped to 1",
            "Burner_CuttingSpeed_CuttingFoodProcess: value \"0\" maps to the level's own cut count",
            "Burner_WashableRange_WashingupProcess: value \"7.5\" clamped to 2",
            "Burner_ClearPoint_WashingupProcess: value \"150\" clamped to 100",
            "Burner_ProcessSpeed_SeasoningProcess: value \"0.1\" clamped to 0.5",
            "Burner_ProcessRange_BurnerProcess: value \"9\" maps to a larger brush",
            "AdInterval: value \"-1\" maps to every advert request passes",
            "Burner_VipCustomerInterval: value \"0\" maps to no VIP visits",
            "Burner_SortPuzzleType: value \"2\" maps to as 0: the food puzzle is not played",
            "KeyAppearenceRate: value \"150\" maps to every key roll succeeds",
            "OfferBonusRate: value \"-5\" maps to no offer roll succeeds",
            "Burner_MysteriousBonus_AdditionValue1: value \"400\" maps to the bar fills",
            "Burner_HapticTypes_BurnerProcess: value \"9\" maps to as 0: the selection tick",
            "0 of 16 values refused"});
  // A value its reader takes as it is gets no line of its own.
  EXPECT_EQ(run.output.find("Burner_RoomDecoration_AdButtonRate: value"), std::string::npos);

  // A start with the same document plays with the values, not the defaults.
  std::string data = (dir.path / "run").string();
  // A few frames are enough, since only the loaded tuning is of interest. The dump is written
  // beside the data directory, not into it.
  GameRun game = RunGame({"--headless", "--frames", "5", "--remote-config", doc.string(),
                          "--data-dir", data, "--dump-state", data + ".json"},
                         dir.path);
  ASSERT_EQ(game.code, 0) << game.output;
  std::ifstream dumpFile(data + ".json");
  nlohmann::json tuning = nlohmann::json::parse(dumpFile)["tuning"];
  // The tuning keeps the raw number: the report says -3 is clamped to 1, yet the dump still shows
  // -3. Clamping belongs to the reader of the value, not to loading.
  EXPECT_EQ(tuning["Burner_WatchAdsSetCoin"], -3);
  EXPECT_EQ(tuning["Burner_VipCustomerInterval"], 0);
  EXPECT_EQ(tuning["AdInterval"], -1);
}

TEST(CheckRemoteConfig, AcceptedMalformedAndMissingDocuments) {
  ServicesTempDir dir;
  // The nested template form, with numbers written as strings; the tests above use a flat object
  // of plain values.
  auto good = dir.Write("good.json", R"({"parameters": {"AdInterval":
      {"defaultValue": {"value": "20000"}}, "LevelTableId": {"defaultValue": {"value": "2"}}}})");
  // `useInAppDefault` has to be a boolean. The number 1 is rejected and the report must name the
  // field.
  auto typed = dir.Write("typed.json",
                         R"({"parameters":{"AdInterval":{"defaultValue":{"useInAppDefault":1}}}})");
  GameRun ok = RunGame({"--check-remote-config", good.string()}, dir.path);
  EXPECT_EQ(ok.code, 0) << ok.output;
  EXPECT_NE(ok.output.find("0 of 2 values refused"), std::string::npos) << ok.output;
  GameRun bad = RunGame({"--check-remote-config", typed.string()}, dir.path);
  EXPECT_EQ(bad.code, 1) << bad.output;
  EXPECT_NE(bad.output.find("useInAppDefault"), std::string::npos) << bad.output;
  // A document that does not exist gives 2, which keeps it apart from one that was read and found
  // faulty.
  GameRun none = RunGame({"--check-remote-config", (dir.path / "none.json").string()}, dir.path);
  EXPECT_EQ(none.code, 2) << none.output;
}

// A console template: the groups and conditions it read, the one it cannot
// read, and what each seed property gets, as a table or for one seed.
TEST(CheckRemoteConfig, ReportsGroupsConditionsAndTheValuesPerSeed) {
  ServicesTempDir dir;
  // "early" holds for seeds 1 to 6. "half" depends on a percentage that the seed does not
  // determine, so the report can only say "for some players". "broken" has "=>" in place of ">=".
  auto doc = dir.Write("ab.json", R"({"version": {"versionNumber": "7"},
      "conditions": [{"name": "early", "expression": "app.userProperty['seed'] <= 6"},
                     {"name": "half", "expression": "percent <= 50"},
                     {"name": "broken", "expression": "app.userProperty['seed'] => 3"}],
      "parameterGroups": {"Ads": {"parameters": {
          "AdInterval": {"defaultValue": {"value": "20000"},
                         "conditionalValues": {"early": {"value": "40000"}}},
          "OfferBonusRate": {"defaultValue": {"useInAppDefault": true},
                             "conditionalValues": {"half": {"value": "50"},
                                                   "broken": {"value": "75"}}}}}}})");
  GameRun table = RunGame({"--check-remote-config", doc.string()}, dir.path);
  // The code is 1 although no value is refused: an unreadable condition alone fails the check.
  EXPECT_EQ(table.code, 1) << table.output;  // the broken condition
  // Adjacent literals without a comma form one text, so the heading and the AdInterval row are
  // each matched over all 12 seeds, spacing included. The "=" at character 26 is counted from 1:
  // 24 characters of property access, a space, then the sign. The four values counted are 20000,
  // 40000, 50 and 75, as the in-app default carries none. AdInterval shows 40000* where "early"
  // holds and 20000 from seed 7 on.
  for (const char* line :
       {"version 7\n", "group \"Ads\": AdInterval, OfferBonusRate\n",
        "condition \"early\": app.userProperty['seed'] <= 6\n",
        "condition \"broken\" cannot be read (unexpected '=' at character 26",
        "0 of 4 values refused\n",
        "seed property        1       2       3       4       5       6      7      8      9     10"
        "     11     12\n",
        "AdInterval      40000*  40000*  40000*  40000*  40000*  40000*  20000  20000  20000  20000"
        "  20000  20000\n",
        "OfferBonusRate   [25]?   [25]?",
        "? OfferBonusRate: for some players \"half\" gives 50 (percent decides)\n"})
    EXPECT_NE(table.output.find(line), std::string::npos) << line << "\n" << table.output;
  // Seed 8 lies beyond the "early" limit of 6, so AdInterval falls back to its default, while
  // OfferBonusRate stays undecided because of the percentage.
  GameRun one = RunGame({"--check-remote-config", doc.string(), "--seed-property", "8"}, dir.path);
  EXPECT_NE(one.output.find("values for seed property 8:\n"
                            "  AdInterval = 20000 (default value)\n"
                            "  OfferBonusRate = [25] (in-app default; for some players \"half\" "
                            "gives 50 (percent decides))\n"),
            std::string::npos)
      << one.output;
  // 13 is one past the last seed column of the table, so it is rejected as a bad argument with
  // code 2.
  GameRun bad = RunGame({"--check-remote-config", doc.string(), "--seed-property", "13"}, dir.path);
  EXPECT_EQ(bad.code, 2) << bad.output;
}

}  // namespace
