#include "autoplay/bot.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "flow/data.h"
#include "flow/global.h"
#include "flow/process_manager.h"
#include "grill/game_manager.h"
#include "grill/mouse_painter.h"
#include "grill/seasoning_tool.h"
#include "grill/stage_camera.h"
#include "grill/vip_customer.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/ui.h"
#include "progression/ui_mask.h"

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

// Centre of an object on the screen: its rectangle on an overlay canvas, else
// its position through the main camera.
bool ScreenCentre(GameObject& go, Vector2& out) {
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
  engine::Camera* cam = ember::StageCamera();
  if (!cam) return false;
  Vector3 s = cam->WorldToScreenPoint(go.transform().position());
  if (s.z <= 0) return false;
  out = {s.x, s.y};
  return true;
}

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

std::string ToJsonLine(const LevelReport& r) {
  nlohmann::ordered_json j;
  j["level"] = r.level;
  j["vip"] = r.vip;
  j["stars"] = r.stars;
  j["burnt_rate"] = std::round(r.burnt_rate * 1000.0) / 1000.0;
  j["coins_before"] = r.coins_before;
  j["coins_after"] = r.coins_after;
  j["processes"] = r.processes;
  j["frames"] = r.frames;
  j["game_seconds"] = std::round(r.game_seconds * 100.0) / 100.0;
  return j.dump();
}

AutoplayBot::AutoplayBot(engine::World& world, BotOptions options)
    : world_(world), options_(options) {}

void AutoplayBot::Sample(engine::RawInput& raw) {
  engine::World* previous = engine::World::CurrentOrNull();
  world_.MakeCurrent();
  Observe();
  if (tapCooldown_ > 0) --tapCooldown_;
  const std::string& scene = world_.activeSceneName();
  if (releasing_) {
    releasing_ = false;  // one frame up between presses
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

void AutoplayBot::Observe() {
  const std::string& scene = world_.activeSceneName();
  if (scene != lastScene_) {
    if (scene == "StartScene" && levelRunning_) FinishLevel();
    lastScene_ = scene;
    sceneFrames_ = 0;
  } else {
    ++sceneFrames_;
  }
  if (!levelRunning_ || !ProcessManager::instance || scene != "GameScene") return;
  // A process is played when its object runs: the mini-game's own object, or
  // the grill stage for the Burner and Seasoning phases. Entries the sequence
  // drops still pass through curProcessType, so the type alone is not enough.
  ProcessManager& pm = *ProcessManager::instance;
  auto type = pm.curProcessType;
  bool main = type == ProcessType::Burner || type == ProcessType::Seasoning;
  GameObject* object = main ? pm.mainStageObject.get() : pm.curProcessObject.get();
  if (object && object->activeInHierarchy()) {
    uint64_t key = object->GetInstanceID() * 1024 + static_cast<uint64_t>(type);
    if (key != lastProcessKey_) {
      lastProcessKey_ = key;
      current_.processes.push_back(static_cast<int>(type));
    }
  }
  if (GameManager* gm = GameManager::instance) {
    current_.stars = gm->ResultStar;
    current_.burnt_rate = gm->BurntRate;
  }
}

void AutoplayBot::FinishLevel() {
  levelRunning_ = false;
  current_.coins_after = Data::Coin();
  current_.frames = world_.time().frameCount - levelStartFrame_;
  current_.game_seconds = world_.time().time - levelStartTime_;
  reports_.push_back(current_);
  if (onLevelFinished) onLevelFinished(current_);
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
  if (!tapped) return;
  tapCooldown_ = kRetapGap;
  if (levelRunning_) return;
  levelRunning_ = true;
  current_ = LevelReport{};
  current_.coins_before = Data::Coin();
  current_.level = Global::_curLevel;
  current_.vip = vip;
  levelStartFrame_ = world_.time().frameCount;
  levelStartTime_ = world_.time().time;
  lastProcessKey_ = 0;
}

void AutoplayBot::OnGameScene(engine::RawInput& raw) {
  if (levelRunning_) {
    // Declining a visit raises the level in memory before the scene loads.
    current_.level = Global::_curLevel;
    current_.vip = ember::VIPCustomer::isLevelVipCustomer;
  }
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
  if (TapButton(raw, "AdCloseButton")) return;
}

bool AutoplayBot::TapButton(engine::RawInput& raw, const char* name) {
  GameObject* go = world_.Find(name);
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

void AutoplayBot::Press(engine::RawInput&, Vector2 at) {
  finger_ = at;
  down_ = true;
  tapCooldown_ = kTapGap;
}

void AutoplayBot::Release(engine::RawInput&) {
  down_ = false;
  releasing_ = true;
}

void AutoplayBot::MoveBy(engine::RawInput&, Vector2 delta, float maxStep) {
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
    Press(raw, at);
    pressFrames_ = 0;
    return;
  }
  // A press the play area did not take (a fade covered it) is lifted and tried again.
  if (++pressFrames_ > 3 && !ember::MousePainter::Burning) {
    Release(raw);
    return;
  }
  Vector2 flame(ember::MousePainter::PaintPosition.x, ember::MousePainter::PaintPosition.y);
  Vector2 delta = target - flame;
  if (glm::length(delta) < 4.0f) {
    ++rasterIndex_;
    if (NextBurnerTarget(target)) delta = target - flame;
  }
  MoveBy(raw, delta, kFlameSpeed);
}

void AutoplayBot::PlaySeasoning(engine::RawInput& raw) {
  GameManager* gm = GameManager::instance;
  if (gm->SeasoningProcess <= 0) liftedAt_ = -1;  // a new seasoning phase
  engine::Camera* cam = ember::StageCamera();
  auto* tool = world_.FindObjectOfType<ember::SeasoningTool>();
  GameObject* plate = world_.Find("Plate");
  if (!cam || !tool || !plate) return;
  float lower = gm->_SeasoningProcessRange.first, upper = gm->_SeasoningProcessRange.second;
  // Lift in the middle of the target range; a full-bar gauge ends by itself.
  float liftAt = upper >= 1.0f && lower >= 1.0f ? 2.0f : (lower + upper) * 0.5f;
  if (options_.seasoningLift >= 0) liftAt = options_.seasoningLift;
  // A lift that did not end the phase (the bar must be full): hold to the end.
  if (liftedAt_ >= 0) liftAt = 2;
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
