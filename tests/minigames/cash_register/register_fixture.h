// The cash register as the sequencer plays it in "GameScene", with the screen
// mask and a finger that taps the notes and coins where they show on screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "content/minigames/cash_register/register_template.h"
#include "content/ui/screen_builders.h"
#include "flow/csv_util.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "minigames/cash_register/cash.h"
#include "minigames/cash_register/cash_register.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/text.h"
#include "progression/vip_customer.h"

class RegisterFixture : public ::testing::Test {
 protected:
  engine::World world;
  engine::ScriptedInput input;
  engine::LogCapture log;
  ProcessManager* pm = nullptr;

  void SetUp() override {
    engine::Debug::SetConsoleEnabled(false);
    world.MakeCurrent();
    world.SetInputDriver(&input);
    ember::content::RegisterCashRegisterContent();
    engine::SceneManager::RegisterScene("GameScene", [] {});
    world.LoadScene("GameScene");
    world.StepFixed();
    ember::content::BuildUIMask();
    pm = engine::GameObject::Create("ProcessManager")->AddComponent<ProcessManager>();
    // The register plays on every fifth level.
    Global::_curLevel = 5;
  }

  void TearDown() override {
    engine::Resources::UnregisterText(ember::CashRegister::kBillTable);
    if (!emptyAssets_.empty()) {
      engine::Resources::SetAssetsDir(savedAssets_);
      std::filesystem::remove_all(emptyAssets_);
    }
    world.SetInputDriver(nullptr);
    engine::Debug::SetConsoleEnabled(true);
  }

  // The bill table the register will read.
  void Table(const std::string& text) {
    CsvUtil::Reset();  // the held table is not read again otherwise
    engine::Resources::RegisterText(std::string(ember::CashRegister::kBillTable), text);
  }
  // No bill table at all (not even the game's own).
  void NoTable() {
    CsvUtil::Reset();
    savedAssets_ = engine::Resources::assetsDir();
    emptyAssets_ = std::filesystem::temp_directory_path() /
                   ("ember-register-assets-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(emptyAssets_);
    engine::Resources::SetAssetsDir(emptyAssets_);
  }

  // The sequencer starts the register, its counter at `level`.
  ember::CashRegister& Start(int level = 1, bool vip = false) {
    engine::PlayerPrefs::SetInt("CashRegister_Level", level);
    ember::VIPCustomer::isLevelVipCustomer = vip;
    pm->LevelInfo = {"6"};
    pm->LoadNextScene();
    world.StepFixed();
    EXPECT_TRUE(ember::CashRegister::instance);
    return *ember::CashRegister::instance;
  }
  ember::CashRegister& till() { return *ember::CashRegister::instance; }

  int Stored() { return engine::PlayerPrefs::GetInt("CashRegister_Level", 1); }
  std::string Owed() { return till().LabelChange->text; }

  // Taps where an object shows through the register's camera, then lets it land.
  void TapObject(engine::GameObject* go) {
    ASSERT_TRUE(go);
    engine::Vector3 p = till().cam->WorldToScreenPoint(go->transform().position());
    input.Tap({p.x, p.y});
    world.RunSeconds(0.4);
  }
  void TapDrawer(int value) { TapObject(world.Find("Tray_" + std::to_string(value))); }
  // Taps the first copy of that value lying on the counter.
  void TapCounter(int value) {
    for (const auto& slot : till().ListPoint)
      if (slot.occupied && slot.cash && slot.cash->Value == value)
        return TapObject(slot.cash->gameObject());
    FAIL() << "no " << value << " on the counter";
  }
  int OnCounter() {
    int n = 0;
    for (const auto& slot : till().ListPoint) n += slot.occupied;
    return n;
  }

  // Runs until the register has handed back to the sequencer.
  bool HandedBack(double seconds = 5) {
    world.RunUntil([] { return !ember::CashRegister::instance; }, static_cast<int>(seconds * 120));
    return !ember::CashRegister::instance;
  }

 private:
  std::filesystem::path savedAssets_, emptyAssets_;
};
