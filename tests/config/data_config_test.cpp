/*
 * Checks how tuning values are resolved: a mode switch picks between values stored locally in
 * PlayerPrefs and remote ones, where in-app defaults and fallbacks stand behind the server's
 * answers. Tests that read values build a World first; the table test looks only at the registered
 * entries and needs none. RemoteWorld goes further and brings up the SDK component against a
 * scripted remote config, so that served values are active before the first read.
 */
#include "config/data_config.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/services/scripted_remote_config.h"
#include "platform/services/service_hub.h"
#include "services/third_party_sdk.h"

using namespace engine;

namespace {

// Names and remote keys go into sets, so a size of 62 proves that none repeats as well as how many
// there are. Adding a value means updating the count of its type too: 38 + 4 + 18 + 2 = 62.
TEST(DataConfigTable, SixtyTwoValuesWithTheRegisteredTypes) {
  std::map<RegisteredType, int> registered;
  std::set<std::string_view> names, remotes;
  int differing = 0;
  for (const TuningValue& v : DataConfig::Table()) {
    ++registered[v.registeredType];
    names.insert(v.name);
    remotes.insert(v.remoteKey);
    differing += v.name != v.remoteKey;
  }
  EXPECT_EQ(DataConfig::Table().size(), 62u);
  EXPECT_EQ(registered[RegisteredType::Long], 38);
  EXPECT_EQ(registered[RegisteredType::Double], 4);
  EXPECT_EQ(registered[RegisteredType::Boolean], 18);
  EXPECT_EQ(registered[RegisteredType::String], 2);
  EXPECT_EQ(names.size(), 62u);
  EXPECT_EQ(remotes.size(), 62u);
  EXPECT_EQ(differing, 11);
  EXPECT_EQ(DataConfig::InAppDefaults().size(), 62u);
}

TEST(DataConfig, ModeSwitchChoosesTheSourceOnEveryRead) {
  World world;
  EXPECT_EQ(DataConfig::Get_AdInterval(), 15000);  // remote: the in-app default
  // The setter stores the local value even in remote mode, where reads ignore it: 5000 is held
  // here but shows only once the mode is 1.
  DataConfig::SetAdInterval(5000);
  EXPECT_EQ(DataConfig::Get_AdInterval(), 15000);
  DataConfig::SetDataConfigMode(1);
  EXPECT_EQ(DataConfig::Get_AdInterval(), 5000);
  DataConfig::SetDataConfigMode(2);  // anything but 1 is remote
  EXPECT_EQ(DataConfig::Get_AdInterval(), 15000);
}

TEST(DataConfig, LocalValuesAndTheirDefaults) {
  World world;
  DataConfig::SetDataConfigMode(1);
  EXPECT_EQ(DataConfig::Get_Burner_MysteriousBonus_AdditionValue1(), 34);
  EXPECT_FLOAT_EQ(DataConfig::Get_OfferBonusRate(), 25.0f);
  EXPECT_EQ(DataConfig::Get_LevelTableId(), "Levels");
  EXPECT_FALSE(DataConfig::Get_Disable_BurnedState());
  PlayerPrefs::SetInt("Disable_BurnedState", 7);  // any non-zero switch is on
  EXPECT_TRUE(DataConfig::Get_Disable_BurnedState());
  DataConfig::SetDisable_BurnedState(false);
  // With -1 as the default, a result of 0 proves that the setter wrote the key and did not merely
  // leave it missing.
  EXPECT_EQ(PlayerPrefs::GetInt("Disable_BurnedState", -1), 0);
  DataConfig::SetProcessSpeed_BurnerProcess(1.5f);
  EXPECT_FLOAT_EQ(DataConfig::Get_ProcessSpeed_BurnerProcess(), 1.5f);
  DataConfig::SetLevelTableId("2");
  EXPECT_EQ(DataConfig::Get_LevelTableId(), "2");
}

// A façade whose services are scripted and initialised, with values on the "server".
struct RemoteWorld {
  World world;
  ThirdPartySDK* sdk;
  services::ScriptedRemoteConfig* remote;
  explicit RemoteWorld(services::RemoteValues values) {
    auto& hub = world.GetSystem<services::ServiceHub>();
    // The hub owns the scripted service and this pointer only borrows it. Values are handed over
    // before the SDK component exists, so the fetch during the frames below finds them.
    remote = &hub.Install(std::make_unique<services::ScriptedRemoteConfig>());
    remote->served = std::move(values);
    sdk = GameObject::Create("ThirdPartySDK")->AddComponent<ThirdPartySDK>();
    world.RunFrames(4);  // dependency check, defaults, fetch, activation
  }
};

TEST(DataConfig, RemoteModeReadsTheIrregularRemoteKeys) {
  // Both spellings are served with opposite values, so reading true proves that the remote key is
  // used and not the local name.
  RemoteWorld w({{"Buner_Disable_BurnedState", "true"},
                 {"Disable_BurnedState", "false"},
                 {"Burner_Skip_SeasoningProcess", "true"},
                 {"Burner_ProcessSpeed_BurnerProcess", "2.5"},
                 {"Burner_HapticTypes_BurnerProcess", "4"},
                 {"Bunrer_VIpCustomerPlayType", "1"},
                 {"Burner_WasshingUpInterval", "3"}});
  ASSERT_TRUE(w.sdk->isServicesInitialized);
  EXPECT_TRUE(DataConfig::Get_Disable_BurnedState());
  EXPECT_TRUE(DataConfig::Get_Skip_SeasoningProcess());
  EXPECT_FLOAT_EQ(DataConfig::Get_ProcessSpeed_BurnerProcess(), 2.5f);
  EXPECT_EQ(DataConfig::Get_HapticTypes_BurnerProcess(), 4);
  EXPECT_EQ(DataConfig::Get_Bunrer_VIpCustomerPlayType(), 1);
  EXPECT_EQ(DataConfig::Get_Burner_WasshingUpInterval(), 3);
  DataConfig::SetDataConfigMode(1);  // local mode reads the local key
  EXPECT_FALSE(DataConfig::Get_Disable_BurnedState());
  // The server's 3 is ignored in local mode; nothing is stored under the key, so the local default
  // answers.
  EXPECT_EQ(DataConfig::Get_Burner_WasshingUpInterval(), 5);
}

// A key the server leaves out and one it serves empty take different paths: AdditionValue1 is
// absent and gives its in-app default 34, while AdditionValue2 is empty and gives 0. For
// AdInterval both paths end at 15000.
TEST(DataConfig, RemoteFallbacksApplyOnlyToEmptyAnswers) {
  RemoteWorld w({{"Burner_MysteriousBonus_AdditionValue2", ""}, {"AdInterval", ""}});
  EXPECT_EQ(DataConfig::Get_Burner_MysteriousBonus_AdditionValue1(), 34);  // in-app default
  EXPECT_EQ(DataConfig::Get_Burner_MysteriousBonus_AdditionValue2(), 0);   // empty: its fallback
  EXPECT_EQ(DataConfig::Get_AdInterval(), 15000);
  EXPECT_FLOAT_EQ(DataConfig::Get_TurnTableSpeed_BurnerProcess(), 1.0f);  // registered as 1
  EXPECT_EQ(DataConfig::Get_ChestBonusItemCategories(), "b1,b2");
}

TEST(DataConfig, ResolvedTextFormsForReportsAndDumps) {
  World world;
  EXPECT_EQ(DataConfig::ResolvedText(*DataConfig::Find("AdInterval")), "15000");
  // A whole-number double is written without decimals, and a switch as a capitalised word, so
  // readers of these texts must expect "False" and not "false" or "0".
  EXPECT_EQ(DataConfig::ResolvedText(*DataConfig::Find("OfferBonusRate")), "25");
  EXPECT_EQ(DataConfig::ResolvedText(*DataConfig::Find("is_gdpr_countries")), "False");
  EXPECT_EQ(DataConfig::Find("NoSuchValue"), nullptr);
}

}  // namespace
