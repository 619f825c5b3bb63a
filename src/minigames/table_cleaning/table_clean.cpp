/*
 * Lets the finger wipe the table cloth and plays the ending. Awake gives the cloth its own two
 * materials and sets the brush size. Update turns a press on the cloth into a hold, and while it
 * lasts calls Wipe, which moves the rag, paints the cloth and adds to timePainted.
 * CheckWellCleaning reads that time and calls finish, after which isDone keeps new presses out.
 */
#include "minigames/table_cleaning/table_clean.h"

#include "config/data_config.h"
#include "flow/global.h"
#include "flow/sound_manager.h"
#include "minigames/common/mini_game_finish.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/common/start_hint.h"
#include "minigames/table_cleaning/table_cleaing_ui.h"
#include "minigames/table_cleaning/table_cloth.h"
#include "platform/engine/fx/particle_system.h"
#include "platform/engine/paint/paint_canvas.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"

namespace ember {

namespace {
const int kResetHook = engine::World::AddResetHook([] { TableClean::instance = nullptr; });
// A swish of the rag at most this often while wiping.
constexpr float kSwishGap = 0.32f;
}  // namespace

float TableClean::BrushRangeFrom(float tuned) {
  // 0.5 gives 1, 1.4 stays and 3 gives 2, so tuning can neither shrink the brush nor more than
  // double it.
  return tuned < 1 ? 1.0f : tuned > 2 ? 2.0f : tuned;
}

void TableClean::Awake() {
  instance = this;
  // Both slots are needed: a cloth with fewer materials keeps them as they are, and paintCanvas is
  // not set here.
  if (ClothMeshRender && ClothMeshRender->materials.size() >= 2) {
    auto& slots = ClothMeshRender->materials;
    // Each run wipes its own copy: a random dirt picture over the pattern the
    // restaurant table shows.
    auto dirt = std::make_shared<engine::Material>(*slots[0]);
    if (!DirtiesTexture.empty())
      dirt->SetTexture(
          "_BaseTex",
          DirtiesTexture[engine::Random::Range(0, static_cast<int>(DirtiesTexture.size()))]);
    auto pattern = std::make_shared<engine::Material>(*slots[1]);
    // saveIndex is -1 until a pattern is drawn and could lie beyond this list, so such values fall
    // back to the first pattern.
    int index = TableCloth::saveIndex;
    if (index < 0 || index >= static_cast<int>(ClothesTexture.size())) index = 0;
    if (!ClothesTexture.empty()) {
      pattern->SetTexture("_MainTex", ClothesTexture[index]);
      dirt->SetTexture("_CleanTex", ClothesTexture[index]);  // wiped, the pattern shows
    }
    slots[0] = dirt;
    slots[1] = pattern;
    paintCanvas = ClothMeshRender->GetComponent<engine::PaintCanvas>();
    if (paintCanvas) paintCanvas->Rebuild();  // the layer rides on the new material
  }
  // The untuned scale is kept, because the range is a factor on it: 1.5 makes the brush half as
  // large again.
  DefaultBrushScale = brush.Scale();
  BrushRange = BrushRangeFrom(DataConfig::Get_Burner_CleaningRange_TableCleaningProcess());
  brush.SetScale(BrushRange * DefaultBrushScale);
}

void TableClean::Update() {
  float now = engine::Time::time();
  if (engine::Input::GetMouseButtonDown(0) && !isPressed && !TouchStartedOverUI() && !isDone) {
    // The first press off the UI ends the hint even when it misses the cloth; picking up the rag
    // needs the hit below.
    if (!isProcessStarted) {
      isProcessStarted = true;
      if (TableCleaingUI::instance)
        start_hint::Done(ProcessType::TableCleaning,
                         TableCleaingUI::instance->TableCleaningGroup.get());
    }
    engine::RaycastHit hit;
    if (cam &&
        engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit) &&
        hit.collider->gameObject()->CompareTag("TableCloth")) {
      isPressed = true;
      // Without this the first Wipe would also count the time since the last hold ended.
      prevTime = now;
    }
  }
  if ((engine::Input::GetMouseButtonUp(0) && isPressed) || isDone) {
    isPressed = false;
  } else if (isPressed) {
    Wipe();
    prevTime = now;
  }
}

void TableClean::Wipe() {
  if (!cam) return;
  float now = engine::Time::time();
  // One ray has to yield two hits, the plane for the rag's place and the cloth for the paint, so
  // the whole list is searched.
  auto hits = engine::Physics::RaycastAll(cam->ScreenPointToRay(engine::Input::mousePosition()));
  const engine::RaycastHit* plane = nullptr;
  const engine::RaycastHit* cloth = nullptr;
  engine::GameObject* clothObject = ClothMeshRender ? ClothMeshRender->gameObject() : nullptr;
  for (const auto& h : hits) {
    engine::GameObject* go = h.collider->gameObject();
    if (!plane && MovePlaneTransform && go == MovePlaneTransform.get()) plane = &h;
    if (!cloth && go == clothObject) cloth = &h;
  }
  if (!plane) return;  // off the table: the rag waits where it is
  if (TableClothTransform) TableClothTransform->transform().SetPosition(plane->point);
  // The plane may reach past the cloth: there the rag still follows the finger, but no paint is
  // laid and no time counts.
  if (!cloth) return;
  timePainted += now - prevTime;
  if (paintCanvas) paintCanvas->Paint(brush, *cloth);
  // Buzzes during one hundredth out of every ten of wiping time: 0.305 s gives 30 and buzzes, 0.35
  // s gives 35 and does not.
  if (static_cast<int>(timePainted * 100) % 10 == 0) Global::VibrationHaptic(0);
  // lastSwish_ starts at -1, so the first swish is not held back even at time 0.
  if (now - lastSwish_ >= kSwishGap && SoundManager::instance) {
    lastSwish_ = now;
    SoundManager::instance->PlaySound_Rag_Wipe();
  }
}

void TableClean::finish() {
  if (isDone) return;
  // Set first, so Update drops the hold and a repeated call cannot report the step or change the
  // scene twice.
  isDone = true;
  isPressed = false;
  if (TableClothTransform) TableClothTransform->SetActive(false);
  if (TableCleaingUI::instance) TableCleaingUI::instance->hidePRBarGroup();
  if (engine::Transform* blick = transform().Find("VFX_Blick")) {
    blick->gameObject()->SetActive(true);
    if (auto* sparkle = blick->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true))
      sparkle->Play(true);
  }
  if (SoundManager::instance) SoundManager::instance->PlaySound_Sparkle_Clean();
  ReportFinishedStep(8, false);  // table cleaning asks for no interstitial
  ember::NextScene(transform().root()->gameObject(), 2);
}

}  // namespace ember
