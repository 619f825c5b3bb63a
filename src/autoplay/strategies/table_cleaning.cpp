// Table cleaning: press on the cloth to pick up the rag, then drag it over the
// parts of the cloth that still look dirty until the bar fills.
#include "autoplay/strategies/paint_sweep.h"
#include "autoplay/strategy.h"
#include "flow/process_type.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "progression/ui_mask.h"

namespace autoplay {

namespace {

using engine::Vector2;

class TableCleaningStrategy : public Strategy {
 public:
  std::string_view name() const override { return "table_cleaning"; }

  bool Claims(Hand& hand) override {
    if (CurrentProcessType() != static_cast<int>(ProcessType::TableCleaning)) return false;
    engine::GameObject* process = CurrentProcessObject(hand.world());
    if (!process) return false;
    if (!rag_ || rag_->transform().root() != &process->transform()) {
      engine::Transform* rag = process->transform().Find("Rag");
      rag_ = rag ? rag->gameObject() : nullptr;
      frames_ = 0;
    }
    return true;
  }

  void Play(Hand& hand) override {
    engine::Camera* cam = engine::Camera::main();
    ember::UIMask* mask = ember::UIMask::instance.get();
    bool covered = mask && mask->maskOverlay01 && mask->maskOverlay01->activeInHierarchy();
    // Once the rag is put away the cloth is clean: hands off.
    if (!cam || covered || !rag_ || !rag_->activeInHierarchy()) {
      if (hand.down()) hand.Release();
      return;
    }
    if (frames_++ % 8 == 0) spots_.Sample(*cam, {0, 40}, {540, 820}, 15);
    Vector2 target;
    if (!spots_.Nearest(hand.finger(), target)) return;
    if (!hand.down()) {
      if (hand.tapReady() && NothingAbove(target)) hand.Press(target);
      return;
    }
    hand.MoveToward(target, 24);
  }

 private:
  engine::Ref<engine::GameObject> rag_;
  DirtySpots spots_{"TableCloth", 0.5f};
  int frames_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakeTableCleaningStrategy() {
  return std::make_unique<TableCleaningStrategy>();
}

}  // namespace autoplay
