// Whole levels played headless by the bot from a fresh install: what the
// player keeps (coins, level, VIP visit) and what the publisher sees
// (analytics lines).
#include <nlohmann/json.hpp>

#include "config/data_config.h"
#include "grill_game_fixture.h"
#include "platform/engine/sprite.h"
#include "platform/engine/ui/image.h"

namespace {

struct Events {
  std::vector<nlohmann::json> all;
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& e : all) n += e.value("event", "") == name;  // user-property lines have no event
    return n;
  }
  std::vector<nlohmann::json> Named(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (auto& e : all)
      if (e.value("event", "") == name) out.push_back(e);
    return out;
  }
};

Events ReadEvents(GrillGame& game) {
  Events e;
  for (const std::string& line : game.AnalyticsLines())
    if (auto j = nlohmann::json::parse(line, nullptr, false); !j.is_discarded()) e.all.push_back(j);
  return e;
}

}  // namespace

// Levels 1 to 4, the VIP visit before level 5, level 5 itself and level 6:
// three stars each, 30 coins a level and five times that for the visit, and on
// the levels that play the mini-games whatever their result panels pay on top.
TEST(GrillLevels, SevenLevelsWithAVipVisit) {
  GrillGame game;
  ASSERT_TRUE(game.PlayLevels(7)) << "scene " << game.world.activeSceneName();
  const auto& reports = game.bot.reports();
  const int levels[] = {1, 2, 3, 4, 5, 5, 6};
  int coins = 0, grill = 0;
  for (size_t i = 0; i < reports.size(); ++i) {
    const autoplay::LevelReport& r = reports[i];
    SCOPED_TRACE(autoplay::ToJsonLine(r));
    EXPECT_EQ(r.level, levels[i]);
    EXPECT_EQ(r.vip, i == 4);
    EXPECT_EQ(r.stars, 3);
    EXPECT_EQ(r.coins_before, coins);
    bool fullDay = r.level == 5;  // every interval defaults to 5
    coins += r.vip ? 150 : 30;
    grill += r.vip ? 150 : 30;
    if (fullDay) {
      EXPECT_GE(r.coins_after, coins);
      coins = r.coins_after;
    }
    EXPECT_EQ(r.coins_after, coins);
    if (fullDay)
      EXPECT_EQ(r.processes, (std::vector<int>{1, 9, 10, 3, 4, 5, 7, 6, 8}));
    else
      EXPECT_EQ(r.processes, (std::vector<int>{4, 5}));
  }
  EXPECT_EQ(game.Pref("currentCoin", 0), coins);
  EXPECT_EQ(game.Pref("currentLevel", 0), 7);
  EXPECT_EQ(game.Pref("CurrentVipLevel", 0), 2);
  EXPECT_EQ(game.Pref("LatestVipLevel", 0), 5);

  Events events = ReadEvents(game);
  EXPECT_EQ(events.Count("level_start"), 7);
  EXPECT_EQ(events.Count("level_end"), 7);
  EXPECT_EQ(events.Count("clear_stage"), 7);
  std::vector<int> ends;
  for (auto& e : events.Named("level_end")) {
    EXPECT_EQ(e["params"]["success"], "1");
    EXPECT_EQ(e["params"]["score"], 3);
    ends.push_back(e["params"]["level_number"].get<int>());
  }
  EXPECT_EQ(ends, (std::vector<int>{1, 2, 3, 4, 5, 5, 6}));
  int burner = 0, seasoning = 0;
  for (auto& e : events.Named("post_step")) {
    burner += e["params"]["now_step_string"] == "4";
    seasoning += e["params"]["now_step_string"] == "5";
  }
  EXPECT_EQ(burner, 7);
  EXPECT_EQ(seasoning, 7);
  int paid = 0;
  for (auto& e : events.Named("earn_virtual_currency")) {
    EXPECT_EQ(e["params"]["earn_type"], "level_end");
    paid += static_cast<int>(e["params"]["value"].get<double>());
  }
  EXPECT_EQ(paid, grill);  // the result screen's payments; the mini-games pay without an event
}

// The advert on the result screen pays three times the level's coins.
TEST(GrillLevels, WatchingTheResultAdvertTriplesTheCoins) {
  autoplay::BotOptions o = GrillGame::Endless();
  o.watchResultAdvert = true;
  GrillGame game(o);
  ASSERT_TRUE(game.PlayLevels(1));
  EXPECT_EQ(game.bot.reports()[0].coins_after, 90);
  Events events = ReadEvents(game);
  ASSERT_EQ(events.Count("earn_virtual_currency"), 1);
  EXPECT_EQ(events.Named("earn_virtual_currency")[0]["params"]["earn_type"], "level_end_ad");
  EXPECT_EQ(events.Count("dad_play_reward"), 1);
}

// Level 5 is a VIP visit, entered by advert.
static void VipVisitAtLevelFive() {
  GrillGame::LocalTuning();
  DataConfig::SetBunrer_VIpCustomerPlayType(1);
  engine::PlayerPrefs::SetInt("currentLevel", 5);
}

// With VIP visits entered by advert, the bot either watches it (the visit is
// played) or declines (the next level is played instead).
TEST(GrillLevels, VipVisitByAdvertOrDeclined) {
  for (bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watch" : "decline");
    autoplay::BotOptions o = GrillGame::Endless();
    o.watchVipAdvert = watch;
    GrillGame game(o, VipVisitAtLevelFive);
    ASSERT_TRUE(game.PlayLevels(1));
    const autoplay::LevelReport& r = game.bot.reports()[0];
    EXPECT_EQ(r.vip, watch);
    EXPECT_EQ(r.level, watch ? 5 : 6);
    if (watch)
      EXPECT_GE(r.coins_after, 150);  // the visit's reward, and the mini-games' on level 5
    else
      EXPECT_EQ(r.coins_after, 30);
    EXPECT_EQ(game.Pref("CurrentVipLevel", 1), watch ? 2 : 1);
    EXPECT_EQ(game.Pref("currentLevel", 0), watch ? 5 : 7);
  }
}

// The level line lists what was played: a skipped seasoning or a switched-off
// mini-game leaves no entry, wherever it falls in the level's sequence.
TEST(GrillLevels, LevelLineListsOnlyWhatWasPlayed) {
  struct Case {
    int level;
    bool skipSeasoning;
    bool noTableCleaning;
    std::vector<int> played;
  };
  const Case cases[] = {
      {1, true, false, {4}},
      {5, true, false, {1, 9, 10, 3, 4, 7, 6, 8}},
      {5, false, true, {1, 9, 10, 3, 4, 5, 7, 6}},
  };
  for (const Case& c : cases) {
    autoplay::BotOptions one;
    one.levels = 1;
    GrillGame game(one, [&c] {
      GrillGame::LocalTuning();
      DataConfig::SetBurner_VipCustomerInterval(7);  // no visit in the way
      DataConfig::SetSkip_SeasoningProcess(c.skipSeasoning);
      DataConfig::SetBurner_Disable_TablecleaningProcess(c.noTableCleaning);
      engine::PlayerPrefs::SetInt("currentLevel", c.level);
    });
    ASSERT_TRUE(game.PlayLevels(1));
    const autoplay::LevelReport& r = game.bot.reports()[0];
    EXPECT_EQ(r.level, c.level);
    EXPECT_EQ(r.processes, c.played) << autoplay::ToJsonLine(r);
  }
}

// On a VIP visit the game scene's level badge is the VIP order badge, its
// level number hidden.
TEST(GrillLevels, VipVisitShowsTheVipOrderBadge) {
  autoplay::BotOptions o = GrillGame::Endless();
  o.watchVipAdvert = true;
  GrillGame game(o, VipVisitAtLevelFive);
  engine::GameObject* badge = nullptr;
  ASSERT_TRUE(game.RunUntil([&] {
    badge = game.world.Find("LevelBadge");
    return badge && badge->activeInHierarchy() && ember::GameManager::instance &&
           ember::GameManager::instance->currStage == 1;
  }));
  game.world.RunFrames(2);
  auto* image = badge->GetComponent<engine::ui::Image>();
  ASSERT_TRUE(image && image->sprite);
  EXPECT_EQ(image->sprite->name, "UI_VipOrder");
  EXPECT_FALSE(badge->GetChild(0)->activeSelf());
}
