// The cash-register mini-game: the customer at the counter has paid, the
// register shows the bill and the amount paid, and the player counts out the
// change by tapping banknotes and coins in the drawer (each tap lays a copy on
// the counter; tapping a copy takes it back). When the change given is right
// the register's own level counter moves on, the success display plays and the
// process hands back to the sequencer.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace engine {
class Camera;
namespace ui {
class Text;
}
}  // namespace engine

namespace ember {

class Cash;

class CashRegister : public engine::Component {
 public:
  static inline engine::Ref<CashRegister> instance;  // the running register

  // A counter copy's template and the face value its Cash carries (known
  // before a copy is built, so the right one can be picked).
  struct CashTemplate {
    const engine::Template* prefab = nullptr;
    int Value = 0;
  };
  // One spot of the counter and the copy lying on it.
  struct PointSlot {
    engine::Ref<engine::GameObject> point;
    engine::Ref<Cash> cash;
    bool occupied = false;
  };

  engine::Ref<engine::Camera> cam;            // taps are cast through it
  engine::Ref<engine::GameObject> Points;     // each child is one spot of the counter
  engine::Ref<engine::GameObject> VFX_Clear;  // success effect
  engine::Ref<engine::ui::Text> LabelTotal, LabelPaid, LabelChange;  // bill, paid, change owed
  engine::Ref<engine::GameObject> CashRegisterGroup;   // start hint, gone at the first tap
  engine::Ref<engine::GameObject> CashRegisterResult;  // success display
  engine::Ref<engine::GameObject> _Customer;           // where the customer stands
  std::vector<const engine::Template*> Customers;      // indexed like initCustomer::currentIndex
  const engine::Template* VipCustomer = nullptr;
  const engine::Template* VipGuards = nullptr;
  std::vector<CashTemplate> Cashes;                         // counter copies, one per face value
  std::vector<engine::Ref<engine::GameObject>> CashesTray;  // the drawer's pieces, one per value
  int MinBill = 3;                                          // lower bound of a random bill, in tens
  int MaxBill = 100;                                        // upper bound (excluded), in tens
  int Bill = 0;
  int Pay = 0;
  int Change = 0;      // change given so far
  int TotalLevel = 0;  // levels of the bill table
  bool isProcessStarted = false;
  bool isDone = false;      // the change is right: taps are ignored from now on
  bool cashMoving = false;  // a copy is flying back to the drawer
  std::vector<PointSlot> ListPoint;

  static constexpr std::string_view kBillTable = "RegisterLevels";
  static constexpr float kFlightSeconds = 0.25f;  // a piece's flight either way
  static constexpr float kFlightLift = 0.05f;     // how high a flight arcs
  static constexpr float kSuccessDelay = 0.25f;   // from the right change to the success display
  static constexpr float kInterstitialDelay = 0.5f;
  static constexpr int kVipMinBill = 50;  // a VIP's random bill is at least this many tens
  // Where the guards of a VIP visit stand, and how they are turned about y.
  static constexpr engine::Vector3 kVipGuardsPosition{-1.209f, 0.04f, 3.664f};
  static constexpr float kVipGuardsYaw = -180;

  // The register's level counter (stored, saved at once).
  static int activeLevel();
  static void SetactiveLevel(int level);

  // Completes the level at once (the debug panel's skip).
  void Debug_NextStage();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void MakeBill();
  void MakeRandomBill();
  // Whether the change of a bill can be counted out on this counter.
  bool Playable(int bill, int pay) const;
  void RefreshLabels();
  void PlaceCustomer();
  void OnTap(engine::Vector3 screenPoint);
  void GiveFromDrawer(Cash& piece);
  void TakeBack(Cash& copy);
  void RemoveFromCounter(Cash& copy);
  engine::Task FlyToCounter(engine::Ref<Cash> piece, engine::Vector3 target);
  engine::Task FlyBack(engine::Ref<Cash> copy, engine::Vector3 target);
  engine::Task Fly(engine::Ref<Cash> piece, engine::Vector3 target);
  engine::Task SuccessDisplay();

  engine::Ref<engine::GameObject> customer_;  // the customer placed at the counter
};

}  // namespace ember
