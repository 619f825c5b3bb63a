#include "content/grill/grill_content.h"
#include "grill/stage_links.h"

#include "content/burners/burner_models.h"
#include "content/grill/grill_models.h"
#include "content/grill/grill_stage_template.h"
#include "content/grill/ui_build.h"
#include "content/levels/sceneries.h"
#include "content/scenes/scene_registry.h"
#include "content/seasonings/seasoning_templates.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

void RegisterGrillContent() {
  RegisterBurners();
  RegisterSeasonings();
  RegisterSceneries();
  RegisterGrillStage();
  ::content::RegisterGameSceneContent("grill", BuildGameSceneGrill);
}

void BuildGameSceneGrill() {
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform().SetPosition(kStageCameraPosition);
  camObject->transform().SetEulerAngles(kStageCameraEuler);
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->fieldOfView = 60;
  cam->backgroundColor = Color::Bytes(52, 40, 36);

  GameObject* sun = GameObject::Create("Key Light");
  sun->transform().SetEulerAngles(Vector3(60, -30, 0));
  auto* key = sun->AddComponent<engine::Light>();
  key->color = Color::Bytes(255, 214, 170);
  key->intensity = 1.1f;
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.ambientLight = Color::Bytes(120, 98, 84);

  // Confetti bursts over the table when a level is won.
  for (int i = 0; i < 2; ++i) {
    GameObject* confetti = GameObject::Create(i == 0 ? "ConfettiLeft" : "ConfettiRight");
    confetti->SetTag("Confetti");
    confetti->transform().SetPosition(Vector3(i == 0 ? -2.0f : 2.0f, 4.0f, -1.0f));
  }

  // The heads-up root: the dimming overlay behind dialogs. The coin label,
  // settings button and key display are added by the progression content.
  GameObject* hud = UiCanvas(nullptr, "UICanvas", 10);
  auto* overlay = UiImage(hud, "MaskOverlay", Vector2(0.5f, 0.5f), Vector2(0), Vector2(0),
                          Color(0, 0, 0, 0.6f));
  overlay->rectTransform()->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  auto* ui = hud->AddComponent<UICanvas>();
  ui->MaskOverlay = overlay->gameObject();
}

}  // namespace ember::content
