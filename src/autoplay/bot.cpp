#include "autoplay/bot.h"

#include "autoplay/strategy.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "flow/data.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "grill/game_manager.h"
#include "grill/mouse_painter.h"
#include "grill/seasoning_tool.h"
#include "grill/stage_camera.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/ui.h"
#include "platform/services/house_ad_overlay.h"
#include "progression/ui_mask.h"
#include "progression/vip_customer.h"

namespace autoplay {

using ember::GameManager;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFlameSpeed = 6.0f;  // pixels per frame: fast enough never to dwell
constexpr float kToolSpeed = 10.0f;  // pixels per frame while steering a seasoning tool
constexpr float kRasterStep = 0.2f;  // local units between sweep rows and points
constexpr int kTapGap = 20;          // frames between two taps on buttons
constexpr int kRetapGap = 150;       // frames before the start is tapped again

bool Interactable(GameObject& go) {
  auto* selectable = go.GetComponent<engine::ui::Selectable>();
  return !selectable || selectable->interactable;
}

// Whether a press here lands on the play area (no button or panel above it).
bool OnPlayArea(Vector2 p) {
  auto* events = engine::ui::EventSystem::current();
  if (!events) return true;
  GameObject* top = events->RaycastTop(p);
  return top && top->name() == "PlayArea";
}

Vector2 Clamp(Vector2 d, float maxStep) {
  float len = glm::length(d);
  return len > maxStep && len > 0 ? d / len * maxStep : d;
}

}  // namespace

bool ScreenCentre(GameObject& go, Vector2& out, engine::Camera* camera) {
  if (auto* rect = go.GetComponent<engine::ui::RectTransform>()) {
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    engine::ui::Canvas* canvas = rect->canvas();
    Vector3 c = (corners[0] + corners[2]) * 0.5f;
    if (canvas && canvas->ProjectingCamera()) {
      Vector3 s = canvas->ProjectingCamera()->WorldToScreenPoint(c);
      out = {s.x, s.y};
    } else {
      out = {c.x, c.y};
    }
    return true;
  }
  engine::Camera* cam = camera ? camera : ember::StageCamera();
  return cam && WorldToScreen(*cam, go.transform().position(), out);
}

bool WorldToScreen(engine::Camera& camera, Vector3 world, Vector2& out) {
  Vector3 s = camera.WorldToScreenPoint(world);
  if (s.z <= 0) return false;
  out = {s.x, s.y};
  return true;
}

int CurrentProcessType() {
  return ProcessManager::instance ? static_cast<int>(ProcessManager::instance->curProcessType) : 0;
}

GameObject* CurrentProcessObject(engine::World&) {
  if (!ProcessManager::instance) return nullptr;
  GameObject* go = ProcessManager::instance->curProcessObject.get();
  return go && go->activeInHierarchy() ? go : nullptr;
}

bool NothingAbove(Vector2 p, std::string_view allowed) {
  auto* events = engine::ui::EventSystem::current();
  if (!events) return true;
  GameObject* top = events->RaycastTop(p);
  return !top || (!allowed.empty() && top->name() == allowed);
}

bool MaskShown() {
  ember::UIMask* mask = ember::UIMask::instance.get();
  return mask && mask->maskOverlay01 && mask->maskOverlay01->activeInHierarchy();
}

bool LiftOrWait(Hand& hand, int& wait) {
  if (hand.down()) {
    hand.Release();
    return true;
  }
  if (wait > 0) {
    --wait;
    return true;
  }
  return false;
}

// The bot's finger as the strategies see it.
class AutoplayBot::BotHand : public Hand {
 public:
  explicit BotHand(AutoplayBot& bot) : bot_(bot) {}
  engine::World& world() override { return bot_.world_; }
  const BotOptions& options() const override { return bot_.options_; }
  bool down() const override { return bot_.down_; }
  Vector2 finger() const override { return bot_.finger_; }
  int sceneFrames() const override { return bot_.sceneFrames_; }
  bool tapReady() const override { return bot_.tapCooldown_ == 0; }
  void Press(Vector2 at) override { bot_.Press(*raw_, at); }
  void MoveToward(Vector2 target, float maxStep) override {
    bot_.MoveBy(*raw_, target - bot_.finger_, maxStep);
  }
  void Release() override { bot_.Release(*raw_); }
  bool TapButton(std::string_view name) override {
    return bot_.TapButton(*raw_, std::string(name).c_str());
  }
  float Draw01() override { return bot_.Draw01(); }
  engine::RawInput* raw_ = nullptr;

 private:
  AutoplayBot& bot_;
};

AutoplayBot::~AutoplayBot() = default;

AutoplayBot::AutoplayBot(engine::World& world, BotOptions options)
    : world_(world),
      options_(options),
      hand_(std::make_unique<BotHand>(*this)),
      strategies_(MakeStrategies()),
      profileRandom_(options.profileSeed ^ 0x9e3779b97f4a7c15ull) {
  recorder_.onLevelFinished = [this](const LevelReport& report) {
    if (onLevelFinished) onLevelFinished(report);
  };
}

void AutoplayBot::Sample(engine::RawInput& raw) {
  engine::World* previous = engine::World::CurrentOrNull();
  world_.MakeCurrent();
  buttonsRead_ = false;
  recorder_.Observe(world_);
  if (!done()) watchdog_.Observe(world_, reports().size());
  if (world_.activeSceneName() != lastScene_) {
    lastScene_ = world_.activeSceneName();
    sceneFrames_ = 0;
    DrawAdvertChoice();
  } else {
    ++sceneFrames_;
  }
  if (tapCooldown_ > 0) --tapCooldown_;
  const std::string& scene = world_.activeSceneName();
  if (releasing_) {
    releasing_ = false;  // one frame up between presses
  } else if (hesitate_ > 0) {
    --hesitate_;  // a hesitating player's finger stays up a while
  } else if (OnAdvert(raw)) {
    // A full-screen advert covers the game: close it once it has played.
  } else if (Strategy* strategy = ClaimingStrategy(raw)) {
    // Cutting food is played at full skill: its sweep has no slack for a
    // player's missed moves and pauses within the bot's progress limit.
    fullSkill_ = strategy->name() == "cutting_food";
    strategy->Play(*hand_);
    fullSkill_ = false;
  } else if (scene == "StartScene") {
    OnStartScreen(raw);
  } else if (scene == "GameScene") {
    OnGameScene(raw);
  } else if (down_) {
    Release(raw);
  }
  raw.mousePosition = finger_;
  raw.mouseButtons[0] = down_;
  if (previous && previous != &world_) previous->MakeCurrent();
}

Strategy* AutoplayBot::ClaimingStrategy(engine::RawInput& raw) {
  hand_->raw_ = &raw;
  for (auto& strategy : strategies_)
    if (strategy->Claims(*hand_)) return strategy.get();
  return nullptr;
}

void AutoplayBot::OnStartScreen(engine::RawInput& raw) {
  if (down_) {
    Release(raw);
    return;
  }
  // Let the screen settle (VIP decision, buttons) before starting; a tap that
  // did not start the level (an advert not ready yet) is tried again later,
  // but never while the screen mask is fading.
  if (done() || sceneFrames_ < 30 || tapCooldown_ > 0) return;
  if (ember::UIMask* mask = ember::UIMask::instance.get())
    if (mask->maskOverlay01 && mask->maskOverlay01->activeInHierarchy()) return;
  bool vip = ember::VIPCustomer::isLevelVipCustomer;
  bool tapped = false;
  if (vip && options_.watchVipAdvert) tapped = TapButton(raw, "ButtonTapToStart_WatchAds");
  if (!tapped && vip) tapped = TapButton(raw, "ButtonNoThanks");
  if (!tapped) tapped = TapButton(raw, "ButtonTapToStart");
  if (!tapped && !vip) {
    // A tap anywhere on the restaurant starts a regular level.
    for (Vector2 p : {Vector2(270, 420), Vector2(150, 600), Vector2(400, 300), Vector2(270, 700)}) {
      auto* events = engine::ui::EventSystem::current();
      if (events && events->RaycastTop(p)) continue;
      Press(raw, p);
      tapped = true;
      break;
    }
  }
  if (tapped) tapCooldown_ = kRetapGap;
}

void AutoplayBot::OnGameScene(engine::RawInput& raw) {
  GameManager* gm = GameManager::instance;
  bool stageActive = gm && gm->gameObject()->activeInHierarchy();
  if (stageActive && gm->currStage == 1) {
    PlayBurner(raw);
    return;
  }
  if (stageActive && gm->currStage == 2) {
    PlaySeasoning(raw);
    return;
  }
  if (down_) {
    Release(raw);
    return;
  }
  if (tapCooldown_ > 0) return;
  // The result screen and its adverts.
  if (options_.watchResultAdvert && TapButton(raw, "ButtonWatchAds")) return;
  if (TapButton(raw, "ButtonClaim")) return;
  if (TapButton(raw, "ButtonRetry")) return;
}

bool AutoplayBot::OnAdvert(engine::RawInput& raw) {
  // Looked for by name only while an advert is up: a search that finds nothing
  // walks the whole scene.
  auto* overlay = world_.FindSystem<services::HouseAdOverlay>();
  if (!overlay || !overlay->advert()) return false;
  GameObject* close = world_.Find("HouseAdClose");
  if (!close || !close->activeInHierarchy()) return false;
  if (down_) {
    Release(raw);
    return true;
  }
  // The countdown shows whole seconds while it runs; a rewarded advert closed
  // early pays nothing, so wait for it.
  GameObject* countdown = world_.Find("HouseAdCountdown");
  auto* text = countdown ? countdown->GetComponent<engine::ui::Text>() : nullptr;
  bool running =
      text && !text->text.empty() && std::isdigit(static_cast<unsigned char>(text->text[0]));
  if (!running && tapCooldown_ == 0) TapButton(raw, "HouseAdClose");
  return true;
}

GameObject* AutoplayBot::FindNamed(const std::string& name) {
  engine::Ref<GameObject>& ref = named_[name];
  if (GameObject* go = ref.get(); go && go->activeInHierarchy() && go->name() == name) return go;
  ref = world_.Find(name);
  return ref.get();
}

GameObject* AutoplayBot::FindButton(std::string_view name) {
  if (!buttonsRead_) {
    buttonsRead_ = true;
    buttons_.clear();
    for (auto* b : world_.FindObjectsOfType<engine::ui::Selectable>())
      buttons_.push_back(b->gameObject());
  }
  for (GameObject* go : buttons_)
    if (go->name() == name) return go;
  return nullptr;
}

bool AutoplayBot::TapButton(engine::RawInput& raw, const char* name) {
  GameObject* go = FindButton(name);
  if (!go || !go->activeInHierarchy() || !Interactable(*go)) return false;
  Vector2 p;
  if (!ScreenCentre(*go, p)) return false;
  auto* events = engine::ui::EventSystem::current();
  if (events) {
    GameObject* top = events->RaycastTop(p);
    if (!top || (top != go && !top->transform().IsChildOf(&go->transform()))) return false;
  }
  Press(raw, p);
  return true;
}

void AutoplayBot::DrawAdvertChoice() {
  if (options_.advertShare < 0) return;
  bool take = Draw01() < options_.advertShare;
  options_.watchVipAdvert = options_.watchResultAdvert = take;
}

float AutoplayBot::Draw01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(profileRandom_);
}

Vector2 AutoplayBot::Aimed(Vector2 at) {
  if (options_.aimError <= 0) return at;
  // The flame's first touch of a sweep lands a little off (the mini-games'
  // presses stay true: some only count on their object).
  float angle = Draw01() * 6.2831853f, r = options_.aimError * std::sqrt(Draw01());
  Vector2 off = at + Vector2(r * std::cos(angle), r * std::sin(angle));
  // A press that would land on a button or panel beside the point stays on
  // it: the strategy chose a point with nothing above it.
  return NothingAbove(at) && !NothingAbove(off) ? at : off;
}

void AutoplayBot::Press(engine::RawInput&, Vector2 at) {
  finger_ = at;
  down_ = true;
  tapCooldown_ = kTapGap;
}

void AutoplayBot::Release(engine::RawInput&) {
  down_ = false;
  releasing_ = true;
  hesitate_ = fullSkill_ ? 0 : options_.hesitation;
}

void AutoplayBot::MoveBy(engine::RawInput&, Vector2 delta, float maxStep) {
  if (options_.missedMoves > 0 && !fullSkill_ && Draw01() < options_.missedMoves) return;
  finger_ += Clamp(delta, maxStep);
  float w = static_cast<float>(world_.screen().width),
        h = static_cast<float>(world_.screen().height);
  finger_.x = std::clamp(finger_.x, 1.0f, w - 1);
  finger_.y = std::clamp(finger_.y, 1.0f, h - 1);
}

// The next point of the sweep over the foods, on the screen: rows across each
// food's top, visited back and forth, following the food as the griddle turns.
bool AutoplayBot::NextBurnerTarget(Vector2& out) {
  engine::Camera* cam = ember::StageCamera();
  if (!cam) return false;
  // The foods of this stage, looked up once per stage.
  bool stale = foods_.empty();
  for (auto& f : foods_) stale = stale || !f;
  if (stale) {
    foods_.clear();
    for (auto* f : world_.FindObjectsOfType<engine::PaintCanvas>()) foods_.emplace_back(f);
    std::sort(foods_.begin(), foods_.end(),
              [](const auto& a, const auto& b) { return a->name() < b->name(); });
  }
  const auto& foods = foods_;
  if (foods.empty()) return false;
  foodIndex_ %= foods.size();
  engine::PaintCanvas* food = foods[foodIndex_].get();
  auto* filter = food->GetComponent<engine::MeshFilter>();
  if (!filter || !filter->mesh) return false;
  engine::Bounds b = filter->mesh->bounds();
  Vector3 lo = b.min(), hi = b.max();
  Vector3 scale = food->transform().lossyScale();
  float stepX = kRasterStep / std::max(scale.x, 1e-3f),
        stepZ = kRasterStep / std::max(scale.z, 1e-3f);
  int cols = std::max(1, static_cast<int>((hi.x - lo.x) / stepX) + 1);
  int rows = std::max(1, static_cast<int>((hi.z - lo.z) / stepZ) + 1);
  if (rasterIndex_ >= cols * rows) {
    rasterIndex_ = 0;
    if (++foodIndex_ >= foods.size()) {
      foodIndex_ = 0;
      ++pass_;
    }
    return NextBurnerTarget(out);
  }
  int row = rasterIndex_ / cols, col = rasterIndex_ % cols;
  if (row % 2 == 1) col = cols - 1 - col;
  // The first pass keeps a little inside the outline, where the top is; later
  // passes reach out to the edges and lay their rows between the earlier ones.
  float inset = pass_ % 2 == 0 ? 0.1f : 0.0f;
  float shift = pass_ % 2 == 0 ? 0.0f : 0.5f / std::max(rows, 1);
  float u = cols == 1 ? 0.5f : float(col) / (cols - 1);
  float v = std::min(1.0f, (rows == 1 ? 0.5f : float(row) / (rows - 1)) + shift);
  float x = lo.x + (hi.x - lo.x) * (inset + (1 - 2 * inset) * u);
  float z = lo.z + (hi.z - lo.z) * (inset + (1 - 2 * inset) * v);
  Vector3 world = food->transform().TransformPoint(Vector3(x, hi.y, z));
  Vector3 s = cam->WorldToScreenPoint(world);
  out = {s.x, s.y};
  return true;
}

void AutoplayBot::PlayBurner(engine::RawInput& raw) {
  GameManager* gm = GameManager::instance;
  if (GameManager::burningFinished) {
    linger_ = 0;
    if (down_) Release(raw);
    return;
  }
  Vector2 target;
  if (!NextBurnerTarget(target)) return;
  if (!down_) {
    // Press below the target so that the flame, above the finger, starts on it.
    Vector2 at = target - Vector2(0, gm->touchDistance_2);
    if (!OnPlayArea(at)) at = Vector2(270, 300);
    if (!OnPlayArea(at)) return;  // the screen mask is still fading
    Press(raw, Aimed(at));
    pressFrames_ = 0;
    return;
  }
  // A press the play area did not take (a fade covered it) is lifted and tried again.
  if (++pressFrames_ > 3 && !ember::MousePainter::Burning) {
    Release(raw);
    return;
  }
  if (linger_ > 0) {
    --linger_;  // the finger rests, held, and the flame dwells on the food
    return;
  }
  Vector2 flame(ember::MousePainter::PaintPosition.x, ember::MousePainter::PaintPosition.y);
  Vector2 delta = target - flame;
  if (glm::length(delta) < 4.0f) {
    ++rasterIndex_;
    if (options_.lingering > 0 && Draw01() < options_.lingering) {
      linger_ = static_cast<int>(static_cast<float>(options_.lingerFrames) * (0.5f + Draw01()));
      return;
    }
    if (NextBurnerTarget(target)) delta = target - flame;
  }
  MoveBy(raw, delta, kFlameSpeed);
}

void AutoplayBot::PlaySeasoning(engine::RawInput& raw) {
  GameManager* gm = GameManager::instance;
  if (gm->SeasoningProcess <= 0) liftedAt_ = -1;  // a new seasoning phase
  engine::Camera* cam = ember::StageCamera();
  auto* tool = world_.FindObjectOfType<ember::SeasoningTool>();
  GameObject* plate = FindNamed("Plate");
  if (!cam || !tool || !plate) return;
  float lower = gm->_SeasoningProcessRange.first, upper = gm->_SeasoningProcessRange.second;
  // Lift in the middle of the target range; a full-bar gauge ends by itself.
  bool fullGauge = upper >= 1.0f && lower >= 1.0f;
  float liftAt = fullGauge ? 2.0f : (lower + upper) * 0.5f;
  if (options_.seasoningLift >= 0) liftAt = options_.seasoningLift;
  // A lift that did not end the phase (the bar must be full): hold to the end.
  if (liftedAt_ >= 0) liftAt = 2;
  // A player's lift drawn at the press; one that came too early is tried again.
  bool drawn = options_.seasoningSpread > 0 && !fullGauge;
  if (drawn && seasonLift_ >= 0) liftAt = seasonLift_;
  if (down_ && gm->SeasoningProcess >= liftAt) {
    liftedAt_ = gm->SeasoningProcess;
    Release(raw);
    return;
  }
  if (!down_) {
    // Lifted inside the range: the phase is ending.
    if (gm->SeasoningProcess >= lower && gm->SeasoningProcess < 1) return;
    Vector2 at(270, 420);
    if (!OnPlayArea(at)) return;
    Press(raw, at);
    pressFrames_ = 0;
    if (drawn) {
      // Each press lifts a little later than the fill it starts from, so
      // early lifts end in the range or past it.
      float spread = options_.seasoningSpread * (2 * Draw01() - 1);
      seasonLift_ = std::max((lower + upper) * 0.5f + spread, gm->SeasoningProcess + 0.03f);
    }
    return;
  }
  if (++pressFrames_ > 3 && !GameManager::PlayAreaTouched) {
    Release(raw);
    return;
  }
  // Steer the tool over the plate, circling a little so the seasoning spreads.
  float t = static_cast<float>(world_.time().frameCount) * 0.05f;
  Vector3 aim = plate->transform().position() + Vector3(0.6f * std::cos(t), 0, 0.6f * std::sin(t));
  Vector3 toolScreen = cam->WorldToScreenPoint(tool->transform().position());
  Vector3 aimScreen = cam->WorldToScreenPoint(aim + Vector3(0, tool->transform().position().y, 0));
  MoveBy(raw, Vector2(aimScreen.x - toolScreen.x, aimScreen.y - toolScreen.y), kToolSpeed);
}

}  // namespace autoplay
