// The cash register, played as a careful cashier: read the bill and the
// amount paid off the register's screen, add up what already lies on the
// counter, and hand out the rest with the fewest notes and coins, one tap at
// a time, letting each piece land before the next. A profile's hasty cashier
// sometimes overshoots and takes a piece back.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "autoplay/bot.h"
#include "autoplay/strategy.h"
#include "flow/process_type.h"
#include "minigames/cash_register/register_bill.h"
#include "platform/engine/engine.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/text.h"
#include "progression/ui_mask.h"

namespace autoplay {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int kSettleFrames = 30;  // after a tap: the piece flies for a quarter second

// The whole number a label shows ("$130", "$-30", "50"); none when there is none.
std::optional<int> ReadAmount(const engine::ui::Text* text) {
  if (!text) return std::nullopt;
  std::string digits;
  for (char c : text->text)
    if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && digits.empty())) digits += c;
  if (digits.empty() || digits == "-") return std::nullopt;
  return std::stoi(digits);
}

struct Piece {
  GameObject* object = nullptr;
  int value = 0;
  Vector2 screen{0, 0};
};

class CashRegisterStrategy : public Strategy {
 public:
  std::string_view name() const override { return "cash_register"; }

  bool Claims(Hand& hand) override {
    return CurrentProcessType() == static_cast<int>(ProcessType::CashRegister) &&
           CurrentProcessObject(hand.world());
  }

  void Play(Hand& hand) override {
    if (hand.down()) {
      hand.Release();
      return;
    }
    GameObject* root = CurrentProcessObject(hand.world());
    if (root != root_.get()) {
      root_ = root;
      wait_ = 0;
      last_.clear();
    }
    if (wait_ > 0) {
      --wait_;
      return;
    }
    if (!hand.tapReady() || MaskShown()) return;
    auto* cam = root->GetComponentInChildren<engine::Camera>();
    if (!cam) return;

    std::optional<int> bill, paid;
    for (auto* text : root->GetComponentsInChildren<engine::ui::Text>()) {
      const std::string& n = text->gameObject()->name();
      if (n == "LabelTotal") bill = ReadAmount(text);
      if (n == "LabelPaid") paid = ReadAmount(text);
    }
    if (!bill || !paid) return;

    // Every note and coin on screen, with its printed value; the drawer's
    // stacks stand in the drawer, the rest lie on the counter.
    std::vector<Piece> drawer, counter;
    bool moving = false;
    std::unordered_map<const GameObject*, Vector2> seen;
    for (GameObject* go : hand.world().FindGameObjectsWithTag("Cash")) {
      if (!go->transform().IsChildOf(&root->transform())) continue;
      GameObject* label = FindLabel(go);
      std::optional<int> value =
          ReadAmount(label ? label->GetComponentInChildren<engine::ui::Text>() : nullptr);
      Vector2 screen;
      if (!value || !WorldToScreen(*cam, go->transform().position(), screen)) continue;
      seen[go] = screen;
      auto before = last_.find(go);
      if (before == last_.end() || glm::length(before->second - screen) > 0.01f) moving = true;
      bool inDrawer = go->parent() && go->parent()->name() == "Drawer";
      (inDrawer ? drawer : counter).push_back({go, *value, screen});
    }
    last_ = std::move(seen);
    if (moving) return;  // wait until everything lies still

    int given = 0;
    for (const Piece& p : counter) given += p.value;
    int need = *paid - *bill - given;
    if (need == 0) return;
    const Piece* target = need > 0 ? NextFromDrawer(drawer, need) : TakeBackFor(counter, -need);
    // A hasty cashier now and then hands a piece too large, and takes it back.
    float miscount = hand.options().miscount;
    if (need > 0 && miscount > 0 && hand.Draw01() < miscount)
      if (const Piece* over = TooLarge(drawer, need)) target = over;
    if (!target && need > 0 && !counter.empty()) target = &counter.front();  // start over
    if (!target || !NothingAbove(target->screen)) return;
    hand.Press(target->screen);
    wait_ = kSettleFrames;
  }

 private:
  // The label printed on a piece, wherever it lies below it.
  static GameObject* FindLabel(GameObject* go) {
    for (const auto& child : go->children()) {
      if (child->name() == "ValueLabel") return child.get();
      if (GameObject* found = FindLabel(child.get())) return found;
    }
    return nullptr;
  }

  // The largest piece of the fewest that make up what is still owed.
  static const Piece* NextFromDrawer(const std::vector<Piece>& drawer, int need) {
    std::vector<int> values;
    for (const Piece& p : drawer) values.push_back(p.value);
    auto pieces = ember::cash_register::FewestPieces(values, need);
    if (!pieces || pieces->empty()) return nullptr;
    for (const Piece& p : drawer)
      if (p.value == pieces->front()) return &p;
    return nullptr;
  }

  // The smallest piece in the drawer worth more than what is owed, if any.
  static const Piece* TooLarge(const std::vector<Piece>& drawer, int need) {
    const Piece* best = nullptr;
    for (const Piece& p : drawer)
      if (p.value > need && (!best || p.value < best->value)) best = &p;
    return best;
  }

  // Too much on the counter: take back the smallest piece that covers the
  // excess (or the largest there is), then count on from there.
  static const Piece* TakeBackFor(const std::vector<Piece>& counter, int excess) {
    const Piece* best = nullptr;
    for (const Piece& p : counter)
      if (p.value >= excess && (!best || p.value < best->value)) best = &p;
    if (best) return best;
    for (const Piece& p : counter)
      if (!best || p.value > best->value) best = &p;
    return best;
  }

  engine::Ref<GameObject> root_;
  int wait_ = 0;
  std::unordered_map<const GameObject*, Vector2> last_;
};

}  // namespace

std::unique_ptr<Strategy> MakeCashRegisterStrategy() {
  return std::make_unique<CashRegisterStrategy>();
}

}  // namespace autoplay
