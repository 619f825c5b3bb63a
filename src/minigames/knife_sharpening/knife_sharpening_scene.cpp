/*
 * Sets up the knife to be sharpened and passes its completion on. Awake publishes the instance,
 * registers finish as a listener and then swaps in the selected model. When the knife raises
 * onFinished, the OnLevelFinish listeners run, and finish starts the closing sequence, which is
 * given NextScene as its callback.
 */
#include "minigames/knife_sharpening/knife_sharpening_scene.h"

#include "flow/global.h"
#include "minigames/common/mini_game_finish.h"
#include "minigames/common/mini_game_ui_canvas.h"
#include "minigames/knife_sharpening/knife_sharpening.h"
#include "progression/item_family.h"
#include "progression/store.h"
#include "services/third_party_sdk.h"

namespace ember {

void KnifeSharpeningScene::Awake() {
  // Without the services the game starts over from the loading scene; the
  // knife is still set up so nothing here dangles meanwhile.
  if (!ThirdPartySDK::instance) Global::LoadScene("LoadingScene");
  // KnifeSharpening::Start reads the stroke count through this instance and falls back to 10
  // without it.
  instance = this;
  OnLevelFinish.push_back([this] { finish(); });
  initKitchenKnife();
}

void KnifeSharpeningScene::OnDestroy() {
  // The test keeps a newer scene's registration intact if this one is destroyed later.
  if (instance.get() == this) instance = nullptr;
}

void KnifeSharpeningScene::initKitchenKnife() {
  engine::GameObject* placeholder = KnifeTransform.get();
  // The placeholder stays in use when no item is selected, its template is not found or
  // instantiation yields nothing.
  knife_ = placeholder;
  std::string item = Store::getSelectedItem(ItemFamily::kKitchenKnifes);
  const engine::Template* model =
      item.empty() ? nullptr : engine::Resources::LoadTemplate(kKnifeFolder + item);
  if (placeholder && model) {
    engine::Transform& spot = placeholder->transform();
    engine::GameObject* knife =
        engine::Instantiate(model, spot.position(), spot.rotation(), spot.parent());
    if (knife) {
      auto* from = placeholder->GetComponent<KnifeSharpening>();
      auto* to = knife->GetComponent<KnifeSharpening>();
      // The flash belongs to the spot, not to a model: it moves to the new knife.
      if (from && to && from->VFX_Blick) {
        // Handed over before the placeholder is destroyed, since a flash still parented to it
        // would go too.
        to->VFX_Blick = from->VFX_Blick;
        from->VFX_Blick->transform().SetParent(&knife->transform(), false);
      }
      knife_ = knife;
      engine::Destroy(placeholder);
    }
  }
  // Wired after the swap, so the callback sits on the knife that is really in play.
  if (knife_) {
    if (auto* sharpening = knife_->GetComponent<KnifeSharpening>())
      sharpening->onFinished = [this] {
        for (auto& listener : OnLevelFinish) listener();
      };
  }
}

void KnifeSharpeningScene::finish() {
  // Lets the closing sequence start only once, even if the listeners are raised again.
  if (finished_) return;
  finished_ = true;
  RunFinishSequence(*this, KnifeSharpeningUI::instance.get(), kKnifeSharpeningFinish,
                    [this] { NextScene(); });
}

void KnifeSharpeningScene::NextScene() {
  // The qualifier is needed because the plain name would find this member instead of the free
  // function.
  ember::NextScene(transform().root()->gameObject());
}

void KnifeSharpeningScene::Debug_NextStage() {
  NextScene();
}

}  // namespace ember
