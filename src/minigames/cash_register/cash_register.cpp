/*
 * Runs one round of counting out change: a bill and a payment come from a level table or a random
 * draw, and taps lay pieces on the counter or take them off until their sum equals the difference.
 * Awake collects the counter's spots before it makes the bill, and the bill before the labels,
 * because each step reads the one before. Update passes taps on to GiveFromDrawer or TakeBack;
 * both adjust Change and call RefreshLabels, which alone detects the right amount. Flights and the
 * ending run as coroutines, so the sum counts from the tap, not from the landing.
 */
#include "minigames/cash_register/cash_register.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "config/data_config.h"
#include "config/prefs_keys.h"
#include "flow/csv_util.h"
#include "flow/data.h"
#include "flow/global.h"
#include "flow/process_type.h"
#include "flow/sound_manager.h"
#include "grill/customer_init.h"
#include "minigames/cash_register/cash.h"
#include "minigames/cash_register/register_bill.h"
#include "minigames/common/mini_game_finish.h"
#include "minigames/common/start_hint.h"
#include "minigames/common/touch_event.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/text.h"
#include "progression/vip_customer.h"

namespace ember {

namespace {

// The static instance outlives a world, so it is cleared on reset; the constant exists only to
// register the hook during static initialisation.
const int kResetHook = engine::World::AddResetHook([] { CashRegister::instance = nullptr; });

// Coins sound different from notes: anything below five is a coin.
constexpr int kSmallestNote = 5;

// A 2 sounds as a coin, a 5 already as a note.
void PlayPieceSound(int value) {
  if (!SoundManager::instance) return;
  if (value < kSmallestNote)
    SoundManager::instance->PlaySound_cash_coin();
  else
    SoundManager::instance->PlaySound_cash_note();
}

}  // namespace

int CashRegister::activeLevel() {
  return engine::PlayerPrefs::GetInt(PrefsKeys::CashRegister_Level, 1);
}

void CashRegister::SetactiveLevel(int level) {
  Data::SaveInt(PrefsKeys::CashRegister_Level, level);
}

void CashRegister::Awake() {
  instance = this;
  if (CashRegisterGroup) CashRegisterGroup->SetActive(true);
  start_hint::HideIfLearnt(ProcessType::CashRegister, CashRegisterGroup.get());
  ListPoint.clear();
  if (Points)
    for (const auto& child : Points->children()) ListPoint.push_back({child.get(), nullptr, false});
  MakeBill();
  RefreshLabels();
  PlaceCustomer();
  gameObject()->SetActive(true);
}

void CashRegister::OnDestroy() {
  // Another register may have taken over instance in its own Awake by now; that one must stay.
  if (instance.get() == this) instance = nullptr;
}

// Every path sets Bill and Pay: whatever fails on the way to a playable table row ends in
// MakeRandomBill. TotalLevel keeps the table's size even when only the row is unusable, since
// RefreshLabels passes it on to work out the next level.
void CashRegister::MakeBill() {
  TotalLevel = 0;
  const std::string level = std::to_string(activeLevel());
  // A table that is not there leaves another one held: look nothing up in it.
  if (!CsvUtil::parse(kBillTable)) {
    engine::Debug::LogWarning(engine::Str("CashRegister: no bill table \"", kBillTable,
                                          "\"; the bill is made at random"));
    MakeRandomBill();
    return;
  }
  TotalLevel = std::max(0, CsvUtil::getLevelCount());
  if (TotalLevel == 0) {
    engine::Debug::LogWarning(engine::Str("CashRegister: the bill table \"", kBillTable,
                                          "\" has no levels; the bill is made at random"));
    MakeRandomBill();
    return;
  }
  const std::vector<std::string>* row = CsvUtil::find(level);
  // A level without a row is no error, so unlike the other fallbacks this one logs nothing.
  if (!row) {
    MakeRandomBill();
    return;
  }
  std::optional<cash_register::BillRow> read = cash_register::ParseBillRow(*row);
  if (!read) {
    engine::Debug::LogWarning(engine::Str("CashRegister: the row of level ", level, " in \"",
                                          kBillTable,
                                          "\" does not read as a bill and an amount "
                                          "paid; the bill is made at random"));
    MakeRandomBill();
    return;
  }
  if (!Playable(read->Bill, read->Pay)) {
    engine::Debug::LogWarning(engine::Str("CashRegister: the change of level ", level, " in \"",
                                          kBillTable, "\" (bill ", read->Bill, ", paid ", read->Pay,
                                          ") cannot be counted out on the counter; the bill is "
                                          "made at random"));
    MakeRandomBill();
    return;
  }
  Bill = read->Bill;
  Pay = read->Pay;
}

// Takes the change as payable when its fewest pieces, in values the drawer really holds, fit the
// counter's spots. A bill of 70 paid with 100 needs 30: with 20s and 10s in the drawer that is two
// pieces, so two spots are enough.
bool CashRegister::Playable(int bill, int pay) const {
  if (bill < 0) return false;
  // Widened before subtracting, because a very negative payment from the table would overflow an
  // int. The range check below then makes the cast back to int lossless.
  const int64_t change = static_cast<int64_t>(pay) - bill;
  if (change < 0 || change > cash_register::kMaxCountedAmount) return false;
  std::vector<int> values;
  for (const auto& piece : CashesTray)
    if (Cash* cash = piece ? piece->GetComponent<Cash>() : nullptr) values.push_back(cash->Value);
  auto pieces = cash_register::FewestPieces(values, static_cast<int>(change));
  return pieces && pieces->size() <= ListPoint.size();
}

// The bounds count tens and the upper one is excluded: with the defaults the draw is 3 to 99 tens,
// or 50 to 99 for a VIP.
void CashRegister::MakeRandomBill() {
  const int lower = VIPCustomer::isLevelVipCustomer ? kVipMinBill : MinBill;
  cash_register::BillRow row = cash_register::RandomBill(
      lower, MaxBill, [](int a, int b) { return engine::Random::Range(a, b); });
  Bill = row.Bill;
  Pay = row.Pay;
}

// With a bill of 70 and 100 paid, handing out 20 leaves $10 on the change label; handing out 50
// takes it to minus 20, and the round goes on until pieces are taken back.
void CashRegister::RefreshLabels() {
  if (Pay - Bill == Change && !isDone) {
    // Set first, so that a later refresh, such as a debug skip after the finish, neither moves the
    // level on again nor starts a second success display.
    isDone = true;
    SetactiveLevel(NextLevelCounter(activeLevel(), TotalLevel));
    StartCoroutine(SuccessDisplay());
  }
  if (LabelTotal) LabelTotal->text = engine::Str("$", Bill);
  if (LabelPaid) LabelPaid->text = engine::Str("$", Pay);
  if (LabelChange) LabelChange->text = engine::Str("$", Pay - Bill - Change);
}

void CashRegister::PlaceCustomer() {
  const bool vip = VIPCustomer::isLevelVipCustomer;
  // People made here take the register's layer, so its camera shows them.
  const int layer = gameObject()->layer();
  if (vip && VipGuards)
    if (engine::GameObject* guards = engine::Instantiate(
            VipGuards, kVipGuardsPosition, engine::Euler(0, kVipGuardsYaw, 0), &transform()))
      guards->SetLayerRecursively(layer);
  const engine::Template* source = nullptr;
  if (vip) {
    source = VipCustomer;
  } else if (!Customers.empty()) {
    // An index outside the list picks the nearest entry. The list must not be empty here, or the
    // upper limit would be -1, below the lower one.
    int index = std::clamp(initCustomer::currentIndex, 0, static_cast<int>(Customers.size()) - 1);
    source = Customers[static_cast<size_t>(index)];
  }
  if (engine::GameObject* customer = engine::Instantiate(source, &transform())) {
    customer->SetLayerRecursively(layer);
    if (_Customer) {
      customer->transform().SetLocalPosition(_Customer->transform().localPosition());
      customer->transform().SetLocalRotation(_Customer->transform().localRotation());
    }
    for (auto* animator : customer->GetComponentsInChildren<engine::Animator>(true))
      animator->Play("idle", -1, 0);
    customer_ = customer;
  }
  if (_Customer) engine::Destroy(_Customer.get());
}

void CashRegister::Update() {
  if (isDone || !engine::Input::GetMouseButtonDown(0)) return;
  // A tap on the settings panel or a button is theirs, not a note or a coin.
  if (TouchStartedOverUI()) return;
  if (!isProcessStarted) {
    isProcessStarted = true;
    start_hint::Done(ProcessType::CashRegister, CashRegisterGroup.get());
  }
  OnTap(engine::Input::mousePosition());
}

void CashRegister::OnTap(engine::Vector3 screenPoint) {
  if (!cam) return;
  engine::RaycastHit hit;
  // Only what the register's camera shows can be tapped.
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(screenPoint), hit, engine::Physics::Infinity,
                                static_cast<int>(cam->cullingMask)))
    return;
  engine::GameObject* go = hit.gameObject();
  if (!go || !go->CompareTag("Cash")) return;
  // The collider that was hit may sit on a child of the piece, so the component is looked for
  // upwards.
  Cash* cash = go->GetComponentInParent<Cash>();
  if (!cash) return;
  if (cash->isCashObject)
    TakeBack(*cash);
  else
    GiveFromDrawer(*cash);
}

// Lays a copy on the first free spot. The checks come before Change is touched, so a full counter
// or a value without a template leaves the sum as it was.
void CashRegister::GiveFromDrawer(Cash& piece) {
  auto spot = std::find_if(ListPoint.begin(), ListPoint.end(),
                           [](const PointSlot& slot) { return !slot.occupied && slot.point; });
  if (spot == ListPoint.end()) {
    if (SoundManager::instance) SoundManager::instance->PlaySound_cash_full();
    return;
  }
  auto prefab = std::find_if(Cashes.begin(), Cashes.end(),
                             [&](const CashTemplate& c) { return c.Value == piece.Value; });
  if (prefab == Cashes.end() || !prefab->prefab) return;
  engine::GameObject* copy = engine::Instantiate(prefab->prefab, &transform());
  Cash* copyCash = copy ? copy->GetComponent<Cash>() : nullptr;
  if (!copyCash) {
    if (copy) engine::Destroy(copy);
    return;
  }
  copyCash->isCashObject = true;
  copy->SetLayerRecursively(gameObject()->layer());
  copy->transform().SetPosition(piece.transform().position());
  *spot = {spot->point, copyCash, true};
  // The spot is already taken and the sum raised before the flight starts, so the copy can be
  // tapped again in mid-air.
  Change += piece.Value;
  PlayPieceSound(piece.Value);
  RefreshLabels();
  StartCoroutine(FlyToCounter(copyCash, spot->point->transform().position()));
}

void CashRegister::TakeBack(Cash& copy) {
  // One copy flies back at a time. Without this, a second tap on the flying copy would subtract
  // its value twice.
  if (cashMoving) return;
  // Giving added the drawer piece's value, while this subtracts the copy's own, so each template's
  // Cash must carry the Value listed beside it in Cashes.
  Change -= copy.Value;
  // Taking back can also finish the round: with 30 owed and 50 on the counter, removing a 20 makes
  // it right.
  RefreshLabels();
  cashMoving = true;
  engine::GameObject* drawer = nullptr;
  for (const auto& piece : CashesTray) {
    Cash* cash = piece ? piece->GetComponent<Cash>() : nullptr;
    if (cash && cash->Value == copy.Value) {
      drawer = piece.get();
      break;
    }
  }
  if (copy.Value == 0 || !drawer || ListPoint.empty()) {
    // Nowhere to fly to: the copy leaves the counter at once, so what lies
    // there always adds up to the change given.
    RemoveFromCounter(copy);
    cashMoving = false;
    return;
  }
  if (SoundManager::instance) SoundManager::instance->PlaySound_cash_back();
  StartCoroutine(FlyBack(&copy, drawer->transform().position()));
}

// Frees the spot but keeps its point, so the next piece can land there.
void CashRegister::RemoveFromCounter(Cash& copy) {
  for (PointSlot& slot : ListPoint)
    if (slot.cash.get() == &copy) slot = {slot.point, nullptr, false};
  engine::Destroy(copy.gameObject());
}

// Moves in a straight line plus a half sine wave in height: halfway, at 0.125 seconds, the piece
// is the full 0.05 above the line.
engine::Task CashRegister::Fly(engine::Ref<Cash> piece, engine::Vector3 target) {
  if (!piece) co_return;
  const int flight = ++piece->flight;
  const engine::Vector3 from = piece->transform().position();
  for (float t = 0; t < kFlightSeconds;) {
    co_await engine::NextFrame();
    // The piece may be destroyed between frames, or a later flight may have raised its number, as
    // when a copy is taken back before it lands; the older flight then stops instead of pulling
    // against the new one.
    if (!piece || piece->flight != flight) co_return;
    t += engine::Time::deltaTime();
    float s = std::min(t / kFlightSeconds, 1.0f);
    engine::Vector3 p = from + (target - from) * s;
    p.y += kFlightLift * std::sin(engine::Mathf::PI * s);
    piece->transform().SetPosition(p);
  }
  // The sine at the end is only nearly zero in floats, so the piece is put exactly on the target.
  if (piece && piece->flight == flight) piece->transform().SetPosition(target);
}

engine::Task CashRegister::FlyToCounter(engine::Ref<Cash> piece, engine::Vector3 target) {
  Global::VibrationHaptic(0);
  co_await Fly(piece, target);
}

engine::Task CashRegister::FlyBack(engine::Ref<Cash> copy, engine::Vector3 target) {
  co_await Fly(copy, target);
  if (copy) RemoveFromCounter(*copy);
  // Cleared even when the copy vanished during the flight, or no copy could be taken back again.
  cashMoving = false;
}

engine::Task CashRegister::SuccessDisplay() {
  co_await engine::Seconds(kSuccessDelay);
  if (CashRegisterResult) CashRegisterResult->SetActive(true);
  if (VFX_Clear) VFX_Clear->SetActive(true);
  if (SoundManager::instance) SoundManager::instance->PlaySound_cash_register();
  // The customer is pleased with the right change.
  if (customer_)
    for (auto* animator : customer_->GetComponentsInChildren<engine::Animator>(true))
      animator->Play("Exellent", -1, 0);
  // The setting is in milliseconds, so 1500 shows the result for 1.5 seconds; a negative one
  // counts as zero.
  const int shownMs = std::max(0, DataConfig::Get_Burner_ResultScreenTime_MiniGameProcess());
  co_await engine::Seconds(shownMs / 1000.0f);
  if (CashRegisterResult) CashRegisterResult->SetActive(false);
  ReportFinishedStep(static_cast<int>(ProcessType::CashRegister), true, kInterstitialDelay);
  NextScene(gameObject());
}

// Sets the sum without laying any pieces, then lets RefreshLabels end the round in the usual way,
// level counter and success display included.
void CashRegister::Debug_NextStage() {
  Change = Pay - Bill;
  RefreshLabels();
}

}  // namespace ember
