/*
 * Turns condition text into a parsed expression and evaluates it against a player's
 * TargetingContext, expecting True, False or Unknown. The tests are tables of cases: Player builds
 * the context and InstallIn finds an install id in a wanted percentile band, so the percent rows
 * depend on no hard-coded id. Text that cannot be parsed must give an empty result and a message
 * saying why. The last test leaves expressions aside and measures how InstallPercentile spreads
 * installs.
 */
#include "platform/services/remote_condition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace services;

namespace {

// A player of this game: a seed property, the game's language and an install.
TargetingContext Player(int seed, std::string language = "en", uint32_t install = 1) {
  TargetingContext c;
  // Seed 0 leaves the property out instead of storing "0", so Player(0) is a player without a
  // seed, for whom == 3 and != 3 are both False.
  if (seed > 0) c.userProperties["seed"] = std::to_string(seed);
  c.os = "linux";
  c.language = std::move(language);
  c.appVersion = "1.4.0";
  c.installId = install;
  return c;
}

// An install whose percentile for `seed` lies in (low, high].
uint32_t InstallIn(double low, double high, std::string_view seed = "") {
  // Ids are tried upwards from 1, so the lowest match is returned. The band excludes low and
  // includes high, as percent > 90 and percent <= 10 do.
  for (uint32_t id = 1; id < 100000; ++id) {
    double p = InstallPercentile(id, seed);
    if (p > low && p <= high) return id;
  }
  // This failure does not stop the test; the caller carries on with install 0.
  ADD_FAILURE() << "no install in " << low << " .. " << high;
  return 0;
}

TEST(RemoteCondition, ExpressionsAreTrueForThePlayersTheyName) {
  const uint32_t low = InstallIn(0, 10);     // percent 0..10
  const uint32_t high = InstallIn(90, 100);  // percent 90..100
  struct Case {
    const char* expression;
    TargetingContext player;
    Truth expected;
  };
  const Case cases[] = {
      {"app.userProperty['seed'] == 3", Player(3), Truth::True},
      {"app.userProperty['seed'] == 3", Player(4), Truth::False},
      {"app.userProperty['seed'] == 3", Player(0), Truth::False},  // never drawn
      {"app.userProperty['seed'] != 3", Player(0), Truth::False},  // no value is 3 or not 3
      {"app.userProperty['seed'] != 3", Player(4), Truth::True},
      {"app.userProperty[\"seed\"] <= 6", Player(6), Truth::True},
      {"app.userProperty['seed'] < 6", Player(6), Truth::False},
      {"app.userProperty['seed'] > 6", Player(7), Truth::True},
      {"app.userProperty['seed'] >= 12", Player(12), Truth::True},
      {"app.userProperty['seed'] in [1, 5, 9]", Player(5), Truth::True},
      {"app.userProperty['seed'] in [1, 5, 9]", Player(6), Truth::False},
      {"app.userProperty['seed'] in ['5']", Player(5), Truth::True},
      {"app.userProperty['level'] == 3", Player(3), Truth::False},
      {"device.os == 'linux'", Player(1), Truth::True},
      {"device.os == 'IOS'", Player(1), Truth::False},
      {"device.os != 'android'", Player(1), Truth::True},
      {"device.language in ['de', 'fr']", Player(1, "de"), Truth::True},
      {"device.language in ['de', 'fr']", Player(1, "en"), Truth::False},
      {"device.language in ['de_AT']", Player(1, "de"), Truth::True},  // the game knows no region
      {"device.language == 'zh-TW'", Player(1, "zh-CN"), Truth::False},
      {"device.language == 'zh'", Player(1, "zh-TW"), Truth::True},
      {"app.version >= '1.4'", Player(1), Truth::True},
      {"app.version > 1.10", Player(1), Truth::False},  // 1.4.0 is before 1.10
      {"app.version == '1.4.0.0'", Player(1), Truth::True},
      {"app.version < '1.4.1'", Player(1), Truth::True},
      {"percent <= 10", Player(1, "en", low), Truth::True},
      {"percent <= 10", Player(1, "en", high), Truth::False},
      {"percent between 90 and 100", Player(1, "en", high), Truth::True},
      {"percent > 90", Player(1, "en", low), Truth::False},
      {"percent <= 0", Player(1, "en", low), Truth::False},    // nobody
      {"percent <= 100", Player(1, "en", high), Truth::True},  // everybody
      {"app.userProperty['seed'] <= 6 && device.language == 'de'", Player(3, "de"), Truth::True},
      {"app.userProperty['seed'] <= 6 && device.language == 'de'", Player(3, "en"), Truth::False},
      {"app.userProperty['seed'] > 6 || device.os == 'linux'", Player(3), Truth::True},
      {"!(app.userProperty['seed'] <= 6)", Player(3), Truth::False},
      {"!app.userProperty['seed'] <= 6", Player(9), Truth::True},  // ! binds to the test
      {"(true || false) && !false", Player(1), Truth::True},
      {"false || app.userProperty['seed'] == 1 && false", Player(1), Truth::False},  // && first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    std::string error;
    auto e = ConditionExpression::Parse(c.expression, error);
    // Fatal, because e is dereferenced on the next line.
    ASSERT_TRUE(e) << error;
    EXPECT_EQ(e->Evaluate(c.player), c.expected);
  }
}

// A document checked without a player knows the seed but not the install
// or the language: a test on those is undecided unless the rest decides.
TEST(RemoteCondition, WhatTheContextDoesNotKnowIsUndecided) {
  // Only the install and language are cleared. A context without them gives Unknown, whereas a
  // missing seed property counts as known to be absent and gives False.
  TargetingContext check = Player(3);
  check.language.reset();
  check.installId.reset();
  struct Case {
    const char* expression;
    Truth expected;
  };
  // With seed 3, "> 6" is False and settles an && whatever the percent test would say; "<= 6" is
  // True and settles an ||. True beside Unknown in an && stays Unknown, and so does a negated
  // Unknown.
  const Case cases[] = {
      {"percent <= 50", Truth::Unknown},
      {"!(device.language == 'de')", Truth::Unknown},
      {"percent <= 50 && app.userProperty['seed'] > 6", Truth::False},
      {"percent <= 50 || app.userProperty['seed'] <= 6", Truth::True},
      {"percent <= 50 && app.userProperty['seed'] <= 6", Truth::Unknown},
  };
  for (const Case& c : cases) {
    std::string error;
    auto e = ConditionExpression::Parse(c.expression, error);
    ASSERT_TRUE(e) << c.expression << ": " << error;
    EXPECT_EQ(e->Evaluate(check), c.expected) << c.expression;
  }
}

TEST(RemoteCondition, UnreadableExpressionsSayWhy) {
  struct Case {
    const char* expression;
    const char* reason;  // a part of the message
  };
  // Characters are counted from 1: app.userProperty['seed'] takes 24, the space is 25, "<=" is 26
  // and 27, so the stray '=' is 28.
  const Case cases[] = {
      {"", "empty"},
      {"app.userProperty['seed'] <== 3", "unexpected '=' at character 28"},
      {"app.userProperty[seed] == 3", "a quoted property name"},
      {"app.userProperty['seed'] == 3 &&", "found the end"},
      {"(percent <= 5", "')'"},
      {"device.model == 'pixel'", "app.userProperty"},
      {"app.version.>=(['1.2'])", "app.userProperty"},
      {"device.os < 'linux'", "it takes ==, != or in"},
      {"percent == 5", "percent takes"},
      {"percent <= 'half'", "compared with numbers"},
      {"app.userProperty['seed'] > 'x'", "against numbers only"},
      {"device.language in ['de'", "']'"},
      {"device.os == 'linux", "not closed"},
      {"seed == 3", "app.userProperty"},
      {"app.userProperty['seed'] == 3 # comment", "unexpected '#'"},
      {"percent between 10 or 20", "'and'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    // Fresh for each row, so a message left by an earlier row cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(ConditionExpression::Parse(c.expression, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string deep(10000, '(');
  std::string error;
  EXPECT_FALSE(ConditionExpression::Parse(deep + "true", error));  // no stack overflow
}

// One install stays in one share for one seed; installs spread evenly, and
// two percent seeds cut the players independently.
TEST(RemoteCondition, PercentIsStablePerInstallAndEven) {
  EXPECT_EQ(InstallPercentile(42, "ads"), InstallPercentile(42, "ads"));
  int quarter = 0, both = 0;
  const int installs = 20000;
  for (uint32_t id = 1; id <= installs; ++id) {
    double p = InstallPercentile(id, "");
    // Above 0 and up to 100 is what lets "percent <= 0" take nobody and "percent <= 100" take
    // everybody.
    ASSERT_GT(p, 0);
    ASSERT_LE(p, 100);
    bool inQuarter = p <= 25;
    quarter += inQuarter;
    both += inQuarter && InstallPercentile(id, "other") <= 25;
  }
  // The ids are fixed, so the count is the same on every run; 4700 to 5300 of the 20000 installs
  // pass.
  EXPECT_NEAR(quarter / double(installs), 0.25, 0.015);
  // Independent seeds give 0.25 * 0.25 = 0.0625, about 1250 installs. If the seed were ignored,
  // both would equal quarter, near 0.25.
  EXPECT_NEAR(both / double(installs), 0.0625, 0.01);
}

}  // namespace
