// Boots the game headless at restaurant level 5 with the food puzzle switched
// on; the bot plays up to the puzzle, then a scripted finger takes over.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../autoplay/grill_game_fixture.h"
#include "config/data_config.h"
#include "flow/data.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/food_puzzle/frame_group.h"
#include "minigames/food_puzzle/item_frame.h"
#include "minigames/food_puzzle/mini_game_manager.h"
#include "minigames/food_puzzle/mini_game_scene.h"
#include "minigames/food_puzzle/mini_game_stage.h"
#include "minigames/food_puzzle/puzzle_food.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"

namespace puzzle_test {

using ember::MiniGame::FrameGroup;
using ember::MiniGame::ItemFrame;
using ember::MiniGame::MiniGameManager;
using ember::MiniGame::MiniGameScene;
using ember::MiniGame::MiniGameStage;
using ember::MiniGame::PuzzleFood;

inline MiniGameManager* Manager() {
  MiniGameScene* scene = MiniGameScene::instance.get();
  return scene ? scene->miniGameManager.get() : nullptr;
}
inline MiniGameStage* Stage() {
  MiniGameManager* m = Manager();
  return m ? m->activeLevel.get() : nullptr;
}

// Restaurant level 5 with the puzzle on (and `tuning` on top, local values).
inline std::function<void()> PuzzleTuning(std::function<void()> tuning = nullptr) {
  return [tuning] {
    GrillGame::LocalTuning();
    Data::SetCurrentLevel(5);
    DataConfig::SetBurner_SortPuzzleType(1);
    // The washing up before the puzzle asks for an interstitial too; none may
    // cover the panels under test.
    DataConfig::SetAdInterval(3600000);
    if (tuning) tuning();
  };
}

struct PuzzleGame {
  GrillGame game;
  engine::ScriptedInput input;

  explicit PuzzleGame(std::function<void()> tuning = nullptr)
      : game(GrillGame::Endless(), PuzzleTuning(std::move(tuning))) {
    bool up = game.RunUntil([] { return Stage() != nullptr; }, 99 * 60);
    EXPECT_TRUE(up) << "the puzzle never came up";
    game.world.SetInputDriver(&input);
    if (input.down()) input.Release();
    Run(2);
    // A touch that begins on the fading screen mask is the mask's: wait until
    // it has cleared the middle of the screen, where the tests tap.
    EXPECT_TRUE(RunUntil(
        [] {
          return !engine::ui::EventSystem::current()->RaycastTop({270, 300});
        },
        99 * 5));
  }

  void Run(int frames) { game.world.RunFrames(frames); }
  void RunSeconds(double s) { game.world.RunSeconds(s); }
  bool RunUntil(const std::function<bool()>& done, int frames = 99 * 20) {
    return game.RunUntil(done, frames);
  }
  bool WaitStarted() {
    return RunUntil([] { return Stage() && Stage()->isStart; });
  }

  ItemFrame* Frame(int shelf, int frame) {
    engine::GameObject* go = Stage()->gameObject()->Find("Shelf" + std::to_string(shelf) +
                                                         "/Frame" + std::to_string(frame));
    return go ? go->GetComponent<ItemFrame>() : nullptr;
  }
  FrameGroup* Shelf(int shelf) {
    engine::GameObject* go = Stage()->gameObject()->Find("Shelf" + std::to_string(shelf));
    return go ? go->GetComponent<FrameGroup>() : nullptr;
  }
  engine::Camera& Camera() { return *ember::MiniGame::RootCamera(*Stage()->gameObject()); }
  engine::Vector2 Screen(engine::Vector3 world) {
    engine::Vector3 s = Camera().WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Where a seated food's foot is on the screen: the finger that drags it there.
  engine::Vector2 Seat(int shelf, int frame) {
    return Screen(Frame(shelf, frame)->transform().position() + engine::Vector3(0, -0.2f, 0));
  }
  engine::Vector2 Grip(int shelf, int frame) {
    return Screen(Frame(shelf, frame)->transform().position() + engine::Vector3(0, 0.05f, 0));
  }

  // Presses on the food of (shelf, frame), drags through the points and lets go.
  void Drag(engine::Vector2 from, std::vector<engine::Vector2> via, int framesPerLeg = 12) {
    input.Press(from);
    input.Hold(2);
    for (engine::Vector2 p : via) {
      input.MoveTo(p, framesPerLeg);
      input.Hold(4);
    }
    input.Release();
    RunUntil([&] { return input.idle(); }, 600);
    RunSeconds(0.5);  // the slide into the frame
  }
  // Taps the centre of an active object of that name.
  bool Tap(std::string_view name) {
    engine::GameObject* go = game.world.Find(name);
    auto point = go ? engine::ui::Layout::ScreenPointOf(go) : std::nullopt;
    if (!point) return false;
    input.Tap(*point);
    Run(3);
    return true;
  }
  // The result panel's children shown now, by position (reward, retry, captions).
  std::vector<int> PanelShows() {
    std::vector<int> shown;
    ember::MiniGameUICanvas* ui = ember::MiniGameUICanvas::instance.get();
    if (!ui || !ui->ResultPanel || !ui->ResultPanel->activeInHierarchy()) return shown;
    for (int i = 0; i < 4; ++i)
      if (ui->ResultPanel->GetChild(i)->activeSelf()) shown.push_back(i);
    return shown;
  }
  // Solves the first level by hand: three moves.
  void SolveLevelOne() {
    Move(2, 1, 3, 2);
    Move(1, 1, 2, 1);
    Move(1, 2, 3, 3);
  }

  void Move(int fromShelf, int fromFrame, int toShelf, int toFrame) {
    Drag(Grip(fromShelf, fromFrame), {Seat(toShelf, toFrame)});
  }
};

}  // namespace puzzle_test
