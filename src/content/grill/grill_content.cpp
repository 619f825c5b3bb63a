#include "content/grill/grill_content.h"

#include "content/bonus/bonus_content.h"
#include "content/burners/burner_models.h"
#include "content/customers/customer_models.h"
#include "content/grill/grill_stage_template.h"
#include "content/levels/sceneries.h"
#include "content/models/model_kit.h"
#include "content/scenes/scene_registry.h"
#include "content/seasonings/seasoning_templates.h"
#include "content/sprites/sprite_names.h"
#include "content/ui/screen_builders.h"
#include "content/ui/ui_build.h"
#include "grill/customer.h"
#include "grill/msg_cloud.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "progression/canvas_resolution.h"
#include "progression/ui_canvas.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

void RegisterGrillContent() {
  RegisterBurners();
  RegisterBonusContent();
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
  key->intensity = 0.85f;
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.ambientLight = Color::Bytes(96, 80, 70);

  // Confetti bursts over the table when a level is won.
  for (int i = 0; i < 2; ++i) {
    GameObject* confetti = GameObject::Create(i == 0 ? "ConfettiLeft" : "ConfettiRight");
    confetti->SetTag("Confetti");
    confetti->transform().SetPosition(Vector3(i == 0 ? -1.8f : 1.8f, 3.0f, -4.5f));
    confetti->transform().SetEulerAngles(Vector3(-60, i == 0 ? 20.0f : -20.0f, 0));
    AddParticles(confetti, ConfettiLook());
  }

  // The customer sits at the far side of the table, hidden until the
  // Seasoning phase; drawn a size up so they read from the camera above.
  GameObject* seat = GameObject::Create("CustomerSeat");
  seat->transform().SetPosition(kTableCentre + Vector3(0, 0, 3.3f));
  seat->transform().SetEulerAngles(Vector3(0, 180, 0));
  seat->transform().SetLocalScale(Vector3(1.3f));
  GameObject* spot = BuildCustomerSpot(seat, false);
  spot->AddComponent<Customer>();

  // The heads-up root: the dimming overlay behind dialogs, the coin counter,
  // the speech cloud and the result screen.
  BuildUIMask();
  GameObject* hud = UiCanvas(nullptr, "UICanvas", 10);
  hud->AddComponent<CanvasResolution>();
  GameObject* cloud =
      UiRect(hud, "MsgCloud", Vector2(0.5f, 1), Vector2(120, -430), Vector2(520, 150));
  auto* bubble = UiImage(cloud, "Cloud", Vector2(0.5f, 0.5f), Vector2(0), Vector2(520, 150),
                         Color::White(), sprites::kCloud);
  bubble->raycastTarget = false;
  // The cloud's tail points up at the customer: the picture is flipped and
  // its text flipped back.
  bubble->transform().SetLocalScale(Vector3(1, -1, 1));
  auto* line = UiText(bubble->gameObject(), "Text", Vector2(0.5f, 0.5f), Vector2(0, 10),
                      Vector2(480, 120), "", 52, Color::Bytes(70, 55, 45));
  line->transform().SetLocalScale(Vector3(1, -1, 1));
  auto* speech = cloud->AddComponent<msgCloud>();
  speech->text = line;
  bubble->gameObject()->SetActive(false);

  GameObject* coins = BuildUICoin(hud);
  auto* overlay = UiImage(hud, "MaskOverlay", Vector2(0.5f, 0.5f), Vector2(0), Vector2(0),
                          Color(0, 0, 0, 0.6f));
  overlay->rectTransform()->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  GameObject* result = UiFill(hud, "ResultRoot");
  BuildResultScreen(result);
  GameObject* chestBonus = BuildChestBonus(hud);
  BuildMysteryBonus();
  // The coin counter stays on top, where the chests' coins fly.
  coins->transform().SetAsLastSibling();
  auto* ui = hud->AddComponent<UICanvas>();
  ui->MaskOverlay = overlay->gameObject();
  ui->CoinLabel = coins;
  ui->ChestBonus = chestBonus->GetChild(0);
}

}  // namespace ember::content
