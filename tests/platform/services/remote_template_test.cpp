/*
 * Follows a remote configuration document from its JSON text to the value one player gets. Some
 * tests call ParseRemoteTemplate and ResolveTemplate directly; the others go through
 * DesktopRemoteConfig, which fetches a file, activates it and keeps the template in a data folder.
 * Those set the in-app defaults and the targeting first, then fetch and activate, then read
 * values. A value comes from the first true condition that the parameter names, else from the
 * document's default, else from the in-app default. LogCapture counts the warnings that damaged
 * documents must cause.
 */
#include "platform/services/remote_config_template.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "platform/engine/log.h"
#include "platform/services/desktop_remote_config.h"
#include "platform/services/remote_config_document.h"
#include "temp_dir.h"

using namespace services;

namespace {

// What a console exports: a version, conditions in order, plain and grouped
// parameters, conditional values, in-app defaults.
constexpr const char* kConsoleTemplate = R"({
  "version": {"versionNumber": "12", "updateUser": {"email": "tuner@example.com"}},
  "conditions": [
    {"name": "first_seed", "expression": "app.userProperty['seed'] == 1", "tagColor": "GREEN"},
    {"name": "early_seeds", "expression": "app.userProperty['seed'] <= 6"},
    {"name": "some_seeds", "expression": "app.userProperty['seed'] in [6, 7]"}
  ],
  "parameters": {
    "AdInterval": {"defaultValue": {"value": "20000"},
                   "conditionalValues": {"early_seeds": {"value": "40000"},
                                         "first_seed": {"value": "60000"}}},
    "LevelTableId": {"defaultValue": {"useInAppDefault": true},
                     "conditionalValues": {"some_seeds": {"value": "2"}}}
  },
  "parameterGroups": {
    "Rewards": {"description": "coins", "parameters": {
      "Burner_WatchAdsSetCoin": {"defaultValue": {"value": "150"},
                                 "conditionalValues": {"early_seeds": {"useInAppDefault": true}},
                                 "valueType": "NUMBER"}}}
  }
})";

// All but the seed is fixed, so players built here can differ only in what the seed conditions
// give them.
TargetingContext Seed(int seed) {
  TargetingContext c;
  c.userProperties["seed"] = std::to_string(seed);
  c.os = "linux";
  c.language = "en";
  c.appVersion = "1.0.0";
  c.installId = 7;
  return c;
}

// Fetches (the worker reads the file) and activates what came.
TaskOutcome FetchAndActivate(DesktopRemoteConfig& rc) {
  std::optional<TaskOutcome> outcome;
  // The callback writes to a local by reference without a lock, so it has to run on this thread
  // while the function is still waiting; the Poll loop below gives it the chance.
  rc.FetchAsync(0, [&](TaskOutcome o) { outcome = o; });
  // Up to 2000 polls with a millisecond's sleep after each unanswered one, so a fetch that never
  // answers ends the wait after about two seconds instead of hanging the test.
  for (int i = 0; i < 2000 && !outcome; ++i) {
    rc.Poll(0);
    if (!outcome) usleep(1000);
  }
  // Activation is asked for even after a failed fetch, so a test can also show that a refused
  // document leaves the values alone. The Poll after it gives activation its turn before the
  // caller reads anything.
  rc.ActivateAsync(nullptr);
  rc.Poll(0);
  // Canceled stands for a fetch that never answered; the callers expect Completed or Faulted, so a
  // timeout fails them.
  return outcome.value_or(TaskOutcome::Canceled);
}

// A file that cannot be opened reads as empty text, with no error of its own.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RemoteTemplate, GroupsAndConditionsResolvePerSeed) {
  std::string error;
  auto t = ParseRemoteTemplate(kConsoleTemplate, error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->version, "12");
  // Only grouped parameters are listed here; AdInterval and LevelTableId sit at the top level and
  // have no entry.
  EXPECT_EQ(t->groupOf,
            (std::map<std::string, std::string>{{"Burner_WatchAdsSetCoin", "Rewards"}}));
  EXPECT_TRUE(t->Problems().empty());
  // Stands in for a missing text in the rows, which is how a parameter that keeps its in-app
  // default resolves.
  const char* none = "in-app";
  struct Row {
    int seed;
    const char* adInterval;  // with the condition that gives it
    const char* adCondition;
    const char* levelTable;
    const char* coins;
  };
  // The first condition in the list's order wins, whatever order the
  // parameter names its conditions in.
  const Row rows[] = {
      {1, "60000", "first_seed", none, none}, {2, "40000", "early_seeds", none, none},
      {6, "40000", "early_seeds", "2", none}, {7, "20000", "", "2", "150"},
      {12, "20000", "", none, "150"},
  };
  // Seed 1 meets first_seed and early_seeds; first_seed is listed first, so AdInterval is 60000
  // although the parameter names early_seeds first. Seed 6 meets early_seeds and some_seeds, which
  // gives 40000 and table 2, while early_seeds keeps the coins at the in-app default. Seed 7 meets
  // only some_seeds, so AdInterval and the coins fall back to 20000 and 150.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.seed);
    Resolution r = ResolveTemplate(*t, Seed(row.seed));
    // Counted before the lookups, because operator[] would add a missing key and hide its absence.
    // Parameters that resolve to no text count too.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r["AdInterval"].text.value_or(none), row.adInterval);
    EXPECT_EQ(r["AdInterval"].condition, row.adCondition);
    EXPECT_EQ(r["LevelTableId"].text.value_or(none), std::string(row.levelTable));
    EXPECT_EQ(r["Burner_WatchAdsSetCoin"].text.value_or(none), std::string(row.coins));
  }
  // Kept and read back, the template resolves the same.
  auto kept = ParseRemoteTemplate(TemplateText(*t), error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(*kept, *t);
}

TEST(RemoteTemplate, OneKeyInTwoPlacesRefusesTheDocumentNamingBoth) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The first three rows repeat a name, which would leave two answers for one key or condition.
  // The rest have the wrong shape: a list where an object belongs or the reverse, a condition
  // without a name (counted from 1), and a value written as the number 2 instead of a string.
  const Case cases[] = {
      {R"({"parameters": {"AdInterval": {"defaultValue": {"value": "1"}}},
           "parameterGroups": {"Ads": {"parameters": {"AdInterval": {"defaultValue": {"value": "2"}}}}}})",
       R"(parameter "AdInterval" is both in "parameters" and in group "Ads")"},
      {R"({"parameterGroups": {"A": {"parameters": {"K": {"defaultValue": {"value": "1"}}}},
                               "B": {"parameters": {"K": {"defaultValue": {"value": "2"}}}}}})",
       R"(parameter "K" is both in group "A" and in group "B")"},
      {R"({"conditions": [{"name": "c", "expression": "true"}, {"name": "c", "expression": "false"}]})",
       R"(condition "c" is listed twice)"},
      {R"({"conditions": {"c": "true"}})", R"("conditions" is not a list)"},
      {R"({"conditions": [{"expression": "true"}]})", "condition 1 has no name"},
      {R"({"parameterGroups": {"A": []}})", R"(group "A" is not an object)"},
      {R"({"parameters": {"K": {"defaultValue": {"value": "1"}, "conditionalValues": []}}})",
       R"("conditionalValues" of parameter "K" is not an object)"},
      {R"({"conditions": [{"name": "c", "expression": "true"}],
           "parameters": {"K": {"defaultValue": {"value": "1"}, "conditionalValues": {"c": {"value": 2}}}}})",
       R"(parameter "K" has no string value)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseRemoteTemplate(c.text, error)) << c.text;
    // The whole message is compared, so naming the wrong group or parameter fails as well.
    EXPECT_EQ(error, c.error);
  }
}

// An expression the game cannot read makes its condition false: the document
// is taken, the player gets the default value, and one warning names it.
TEST(RemoteTemplate, DamagedConditionFallsBackToTheDefault) {
  ServicesTempDir dir;
  auto doc = dir.Write("remote.json", R"({
    "conditions": [{"name": "broken", "expression": "app.userProperty['seed'] =< 6"},
                   {"name": "no_expression"}],
    "parameters": {"AdInterval": {"defaultValue": {"value": "20000"},
                                  "conditionalValues": {"broken": {"value": "40000"},
                                                        "no_expression": {"value": "50000"},
                                                        "unlisted": {"value": "60000"}}}}})");
  engine::LogCapture log;
  // Keeps the expected warnings off the console; the capture still has to receive them for the
  // counts below.
  engine::Debug::SetConsoleEnabled(false);
  DesktopRemoteConfig rc({doc.string(), dir.path / "data"});
  // Differs from the document's 20000 and from every conditional value, so the text read back
  // shows which source answered.
  rc.SetDefaults({{"AdInterval", int64_t{15000}}});
  rc.SetTargeting(Seed(3));
  ASSERT_EQ(FetchAndActivate(rc), TaskOutcome::Completed);
  EXPECT_EQ(rc.GetValue("AdInterval").text, "20000");
  EXPECT_EQ(rc.GetValue("AdInterval").condition, "");
  EXPECT_TRUE(rc.TrueConditions().empty());
  // One warning for each of the three bad conditions and no more; the three checks below account
  // for them one by one.
  EXPECT_EQ(log.Count("Remote config:"), 3);
  EXPECT_EQ(log.Count("condition \"broken\" cannot be read (unexpected '=' at character 26: "
                      "\"app.userProperty['seed'] =< 6\"); it is false for every player"),
            1);
  EXPECT_EQ(log.Count("condition \"no_expression\" cannot be read (it has no expression)"), 1);
  EXPECT_EQ(log.Count("condition \"unlisted\", which the document does not list"), 1);
  engine::Debug::SetConsoleEnabled(true);
}

// Conditional values obey the same rules as default values: out of range is
// dropped (the next value in line answers), the wrong kind refuses the document.
TEST(RemoteTemplate, ConditionalValuesAreCheckedLikeDefaults) {
  ServicesTempDir dir;
  auto ranged = dir.Write("ranged.json", R"({"conditions": [{"name": "all", "expression": "true"}],
      "parameters": {"Speed": {"defaultValue": {"value": "2"},
                               "conditionalValues": {"all": {"value": "0"}}}}})");
  auto typed = dir.Write("typed.json", R"({"conditions": [{"name": "all", "expression": "true"}],
      "parameters": {"Speed": {"defaultValue": {"value": "2"},
                               "conditionalValues": {"all": {"value": "soon"}}}}})");
  engine::LogCapture log;
  engine::Debug::SetConsoleEnabled(false);
  // In the ranged file, "0" lies below the lower bound 0.75 and is dropped, so the document's
  // default "2" answers. In the typed file, "soon" refuses the whole document, its valid "2"
  // included, so the in-app 1 remains.
  for (auto [file, outcome, speed] : {std::tuple{ranged, TaskOutcome::Completed, "2"},
                                      std::tuple{typed, TaskOutcome::Faulted, "1"}}) {
    SCOPED_TRACE(file.string());
    // Each round counts only its own lines, and after the loop the log holds just those of the
    // typed file.
    log.Clear();
    // With a shared folder, the second round would start from the template the first one kept and
    // could answer "2" instead of the in-app "1".
    DesktopRemoteConfig rc({file.string(), dir.path / file.stem()});  // nothing kept from before
    rc.SetDefaults({{"Speed", int64_t{1}}});
    rc.SetValueBounds({{"Speed", {0.75, 4}}});
    rc.SetTargeting(Seed(1));
    EXPECT_EQ(FetchAndActivate(rc), outcome);
    EXPECT_EQ(rc.GetValue("Speed").text, speed);
    EXPECT_EQ(log.Count("Remote config:"), 1);
  }
  EXPECT_TRUE(
      log.Contains("value \"soon\" of \"Speed\" is not a number (the value for condition "
                   "\"all\")"));
  engine::Debug::SetConsoleEnabled(true);
}

// The documents shipped so far read as they always did: the same values for
// every player, none of them from a condition.
TEST(RemoteTemplate, ShippedFlatDocumentsLoadTheSameValues) {
  const std::map<std::string, RemoteValues> expected = {
      {"remote_config_bonus_shots.json",
       {{"KeyAppearenceRate", "100"},
        {"IsConsecutiveKeyAppearence", "true"},
        {"OfferBonusRate", "100"}}},
      {"remote_config_consent_region.json", {{"is_gdpr_countries", "true"}}},
      {"remote_config_food_puzzle.json",
       {{"Burner_SortPuzzleType", "1"}, {"Burner_Timelimit_FoodPuzzleProcess", "true"}}},
      {"remote_config_sample.json",
       {{"AdInterval", "20000"},
        {"Burner_SortPuzzleType", "1"},
        {"Burner_WasshingUpInterval", "3"},
        {"Buner_Disable_BurnedState", "false"},
        {"OfferBonusRate", "30.5"}}},  // LevelTableId keeps the in-app default
  };
  for (const auto& [name, values] : expected) {
    SCOPED_TRACE(name);
    std::string error;
    auto t =
        ParseRemoteTemplate(Read(std::filesystem::path(EMBER_SOURCE_ASSETS_DIR) / name), error);
    ASSERT_TRUE(t) << error;
    EXPECT_TRUE(t->conditions.empty());
    for (int seed : {1, 12}) {
      RemoteValues got;
      for (const auto& [key, r] : ResolveTemplate(*t, Seed(seed))) {
        EXPECT_TRUE(r.condition.empty());
        // Parameters left to the in-app default have no text and are skipped, so comparing the
        // whole maps catches missing keys as well as extra ones.
        if (r.text) got[key] = *r.text;
      }
      EXPECT_EQ(got, values);
    }
  }
}

// The kept template is resolved again at each start for whoever the player
// is then, with no server; a store an older build wrote still loads.
TEST(RemoteTemplate, KeptTemplateResolvesOfflineForTheStoredSeed) {
  ServicesTempDir dir;
  auto doc = dir.Write("remote.json", kConsoleTemplate);
  {
    // The block destroys this instance before others open the same data folder, as if the game had
    // been closed and started again.
    DesktopRemoteConfig rc({doc.string(), dir.path / "data"});
    rc.SetDefaults({{"AdInterval", int64_t{15000}}, {"Burner_WatchAdsSetCoin", int64_t{100}}});
    rc.SetTargeting(Seed(2));
    ASSERT_EQ(FetchAndActivate(rc), TaskOutcome::Completed);
    EXPECT_EQ(rc.GetValue("AdInterval").text, "40000");
    EXPECT_EQ(rc.GetValue("AdInterval").condition, "early_seeds");
    // A condition that keeps the in-app default still names the cohort.
    ConfigValue coins = rc.GetValue("Burner_WatchAdsSetCoin");
    // The in-app 100, not the document's 150: seed 2 meets early_seeds, which tells this parameter
    // to use the in-app default.
    EXPECT_EQ(coins.text, "100");
    EXPECT_EQ(coins.source, ValueSource::Default);
    EXPECT_EQ(coins.condition, "early_seeds");
    rc.SetTargeting(Seed(9));  // the seed changes: the values follow at once
    EXPECT_EQ(rc.GetValue("AdInterval").text, "20000");
  }
  // These instances never fetch, so what they know comes from the data folder. Seed 1 is the
  // telling case: its 60000 was never given to the first player, so it can only come from
  // resolving the kept template again, not from kept values.
  for (auto [seed, value] : {std::pair{2, "40000"}, std::pair{9, "20000"}, std::pair{1, "60000"}}) {
    DesktopRemoteConfig next({"", dir.path / "data"});
    next.SetDefaults({{"AdInterval", int64_t{15000}}});
    next.SetTargeting(Seed(seed));
    EXPECT_EQ(next.GetValue("AdInterval").text, value) << seed;
    EXPECT_EQ(next.ActiveVersion(), "12");
  }
  auto stored = ParseStoredValues(Read(dir.path / "data" / "remote_config.json"));
  ASSERT_TRUE(stored && stored->remoteTemplate);
  // Still the value seed 2 got at activation: the later change to seed 9 and the three restarts
  // resolved other values without rewriting this one.
  EXPECT_EQ(stored->values.at("AdInterval"), "40000");  // what the player got, for older builds
}

}  // namespace
