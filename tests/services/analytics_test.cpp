/*
 * Checks what the façade's analytics calls send to a recording service and write to the log. One
 * test keeps the services from initialising and expects every call to do nothing; the other makes
 * each call once and compares names, parameters and log lines in order. Both depend on the
 * start-up having run first, since that decides whether events are let through.
 */
#include <gtest/gtest.h>

#include "sdk_fixture.h"

using namespace engine;

namespace {

using Value = std::variant<std::string, int64_t, double>;

// Turns an event's parameters into plain pairs, in the order sent, so one comparison covers name,
// order, type and value.
std::vector<std::pair<std::string, Value>> Params(const services::AnalyticsEvent& e) {
  std::vector<std::pair<std::string, Value>> out;
  for (const auto& p : e.parameters) out.emplace_back(p.name, p.value);
  return out;
}

TEST(Analytics, NothingBeforeTheServicesAreInitialised) {
  SdkFixture f;
  // Any status but 0 here leaves the services uninitialised, and the calls below must then return
  // without an event or a log line.
  f.remote->dependencyStatus = 7;
  f.Start();
  // Drops the lines written by the start-up, so that an empty log afterwards speaks for the
  // analytics calls alone.
  f.log.Clear();
  f.sdk->AnalyticsLevelStart(3);
  f.sdk->AnalyticsLevelEnd(3, 1, 2);
  f.sdk->AnalyticsClearStage(3);
  f.sdk->AnalyticsSpendVirtualCurrency("b_3", "b1", 100);
  f.sdk->AnalyticsEarnVirtualCurrency("ad", 100);
  f.sdk->AnalyticsLogEventDadPlayReward("ad");
  f.sdk->AnalyticsLogEventPostStep(4);
  f.sdk->AnalyticsLogEventWithoutParameter("dad_play_interstitial");
  EXPECT_TRUE(f.analytics->events.empty());
  EXPECT_TRUE(f.log.lines().empty());
}

TEST(Analytics, EachEventLogsItsLineAndCarriesTypedParameters) {
  SdkFixture f;
  f.Start();
  // Leaves only the eight events sent below, so that index 0 to 7 follows the order of the calls.
  f.analytics->events.clear();
  f.sdk->AnalyticsLevelStart(7);
  f.sdk->AnalyticsLevelEnd(7, 1, 3);
  f.sdk->AnalyticsClearStage(7);
  f.sdk->AnalyticsSpendVirtualCurrency("n_Gold", "n2", 250);
  f.sdk->AnalyticsEarnVirtualCurrency("level_end_ad", 90.5);
  f.sdk->AnalyticsLogEventDadPlayReward("result_bonus");
  f.sdk->AnalyticsLogEventPostStep(10);
  f.sdk->AnalyticsLogEventWithoutParameter("dad_play_interstitial");

  const std::string p = "-------------------------------";
  for (const char* line :
       {"Logging event - level_start: level_number = 7",
        "Logging event - level_end: level_number = 7, success = 1, score = 3",
        "Logging a Clear Stage event: stage_number = 7",
        "Logging event - spend_virtual_currency: item_name = n_Gold, category = n2,value = 250",
        "Logging event - earn_virtual_currency: earn_type = level_end_ad,value = 90.5",
        "Logging event - dad_play_reward: ad_type = result_bonus",
        "Logging event - post_step: now_step_string = 10", "Logging event: dad_play_interstitial"})
    EXPECT_TRUE(f.log.Contains(p + line)) << line;

  const auto& e = f.analytics->events;
  ASSERT_EQ(e.size(), 8u);
  using P = std::vector<std::pair<std::string, Value>>;
  EXPECT_EQ(e[0].name, "level_start");
  // The level number travels twice, as text and as a 64-bit integer; below, success is sent as
  // text but score as an integer.
  EXPECT_EQ(Params(e[0]), (P{{"level_name", std::string("7")}, {"level_number", int64_t{7}}}));
  EXPECT_EQ(e[1].name, "level_end");
  EXPECT_EQ(Params(e[1]), (P{{"level_name", std::string("7")},
                             {"level_number", int64_t{7}},
                             {"success", std::string("1")},
                             {"score", int64_t{3}}}));
  EXPECT_EQ(Params(e[2]),
            (P{{"stage_number_string", std::string("7")}, {"stage_number", int64_t{7}}}));
  EXPECT_EQ(e[3].name, "spend_virtual_currency");
  // The amount passed as 250 arrives as the double 250.0, and the currency name is filled in by
  // the façade, not by the caller.
  EXPECT_EQ(Params(e[3]), (P{{"virtual_currency_name", std::string("coin")},
                             {"value", 250.0},
                             {"item_name", std::string("n_Gold")},
                             {"item_category", std::string("n2")}}));
  EXPECT_EQ(Params(e[4]), (P{{"virtual_currency_name", std::string("coin")},
                             {"value", 90.5},
                             {"earn_type", std::string("level_end_ad")}}));
  EXPECT_EQ(Params(e[5]), (P{{"ad_type", std::string("result_bonus")}}));
  EXPECT_EQ(Params(e[6]), (P{{"now_step_string", std::string("10")}}));
  EXPECT_EQ(e[7].name, "dad_play_interstitial");
  EXPECT_TRUE(e[7].parameters.empty());
}

}  // namespace
