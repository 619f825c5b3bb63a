// The food puzzle: the bot reads the shelves, slots and foods off the screen
// (their positions through the puzzle's camera, each food's kind by its
// look), solves the level as shown and drags one food at a time through the
// finger. A timed level is started with a tap; the result panel is left to
// the bot's default buttons.
#include <algorithm>
#include <map>
#include <string>

#include "autoplay/strategies/food_puzzle_solver.h"
#include "autoplay/strategy.h"
#include "flow/process_type.h"
#include "minigames/food_puzzle/item_frame.h"
#include "minigames/food_puzzle/puzzle_food.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/selectable.h"

namespace autoplay {

namespace {

using ember::MiniGame::ItemFrame;
using ember::MiniGame::PuzzleFood;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kDragSpeed = 28.0f;    // pixels per frame
constexpr float kSeatedPixels = 6.0f;  // a food this close to its slot's seat is at rest
constexpr int kHoldFrames = 4;         // frames held over the target before letting go
constexpr int kSettleFrames = 12;      // frames the picture must stand still before a move

// What a food looks like, as the bot tells kinds apart: the model it shows.
std::string LookOf(const GameObject& food) {
  const std::string& name = food.name();
  return name.substr(0, name.find('('));
}

bool ResultButtonShown(engine::World& world) {
  for (auto* b : world.FindObjectsOfType<engine::ui::Selectable>()) {
    const std::string& n = b->gameObject()->name();
    if (n == "ButtonClaim" || n == "ButtonWatchAds" || n == "ButtonRetry") return true;
  }
  return false;
}

class FoodPuzzleStrategy : public Strategy {
 public:
  std::string_view name() const override { return "food_puzzle"; }

  bool Claims(Hand& hand) override {
    if (CurrentProcessType() != static_cast<int>(ProcessType::FoodPuzzle)) return false;
    root_ = CurrentProcessObject(hand.world());
    return root_ && !ResultButtonShown(hand.world());
  }

  void Play(Hand& hand) override {
    engine::Camera* cam = ember::MiniGame::RootCamera(*root_);
    if (!cam) return;
    if (hand.down()) {
      Drag(hand, *cam);
      return;
    }
    if (LayerShown("BeforePlayUI")) {
      // A timed level waits for a first touch anywhere.
      if (hand.tapReady() && NothingAbove({270, 300})) {
        target_ = {270, 300};
        held_ = 0;
        hand.Press(target_);
      }
      return;
    }
    if (!Settled(*cam) || !DoorOpen()) return;
    Board board;
    if (!ReadBoard(*cam, board)) return;
    if (food_puzzle::Solved(board.board)) return;
    std::vector<food_puzzle::Move> plan = food_puzzle::Solve(board.board);
    if (plan.empty()) return;
    StartDrag(hand, board, plan.front());
  }

 private:
  struct Board {
    food_puzzle::Board board;
    std::vector<Vector2> slotScreen;    // where each slot's seated food is
    std::vector<GameObject*> slotFood;  // the food seen there
  };

  bool LayerShown(const char* name) const {
    GameObject* layer = root_->Find(std::string("FoodPuzzleCanvas/") + name);
    auto* group = layer ? layer->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    return group && group->alpha > 0.5f;
  }

  bool DoorOpen() const {
    // Open, the door's face turns from the viewer to the side.
    GameObject* door = root_->Find("Fridge/Door");
    return door && door->transform().right().z < -0.9f;
  }

  // The camera and every food stand still.
  bool Settled(engine::Camera& cam) {
    Vector3 now = cam.transform().position();
    float sum = 0;
    for (PuzzleFood* f : root_->GetComponentsInChildren<PuzzleFood>())
      sum += f->transform().position().x * 3 + f->transform().position().y +
             f->transform().localScale().x;
    bool still = glm::length(now - lastCamera_) < 1e-4f && std::abs(sum - lastFoods_) < 1e-4f;
    lastCamera_ = now;
    lastFoods_ = sum;
    stillFrames_ = still ? stillFrames_ + 1 : 0;
    return stillFrames_ >= kSettleFrames;
  }

  bool ReadBoard(engine::Camera& cam, Board& out) {
    std::map<GameObject*, int> shelves;
    std::vector<ItemFrame*> frames = root_->GetComponentsInChildren<ItemFrame>();
    std::vector<PuzzleFood*> foods = root_->GetComponentsInChildren<PuzzleFood>();
    std::map<std::string, int> kinds;
    for (ItemFrame* frame : frames) {
      GameObject* shelf = frame->gameObject()->parent();
      auto [it, added] = shelves.emplace(shelf, static_cast<int>(shelves.size()));
      Vector2 seat;
      if (!WorldToScreen(cam, frame->transform().position() + Vector3(0, -0.2f, 0), seat))
        return false;
      GameObject* seen = nullptr;
      for (PuzzleFood* food : foods) {
        Vector2 at;
        if (WorldToScreen(cam, food->transform().position(), at) &&
            glm::length(at - seat) < kSeatedPixels)
          seen = food->gameObject();
      }
      int kind = 0;
      if (seen)
        kind = kinds.emplace(LookOf(*seen), static_cast<int>(kinds.size()) + 1).first->second;
      out.board.shelfOf.push_back(it->second);
      out.board.kind.push_back(kind);
      out.slotScreen.push_back(seat);
      out.slotFood.push_back(seen);
    }
    // A food seen nowhere is still moving: wait for it.
    int seated = static_cast<int>(std::count_if(out.slotFood.begin(), out.slotFood.end(),
                                                [](GameObject* g) { return g != nullptr; }));
    return !frames.empty() && seated == static_cast<int>(foods.size());
  }

  void StartDrag(Hand& hand, const Board& board, food_puzzle::Move move) {
    GameObject* food = board.slotFood[move.from];
    Vector2 grab = board.slotScreen[move.from];
    if (auto* cam = ember::MiniGame::RootCamera(*root_))
      WorldToScreen(*cam, food->transform().position() + Vector3(0, 0.25f, 0), grab);
    if (!NothingAbove(grab)) return;
    // The dragged food's foot follows the finger, so aiming the finger at the
    // seat puts the food over the middle of the slot.
    target_ = board.slotScreen[move.to];
    held_ = 0;
    stillFrames_ = 0;
    hand.Press(grab);
  }

  void Drag(Hand& hand, engine::Camera&) {
    if (glm::length(target_ - hand.finger()) > 0.5f) {
      hand.MoveToward(target_, kDragSpeed);
      return;
    }
    if (++held_ >= kHoldFrames) hand.Release();
  }

  GameObject* root_ = nullptr;
  Vector2 target_{0, 0};
  int held_ = 0;
  Vector3 lastCamera_{0, 0, 0};
  float lastFoods_ = 0;
  int stillFrames_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakeFoodPuzzleStrategy() {
  return std::make_unique<FoodPuzzleStrategy>();
}

}  // namespace autoplay
