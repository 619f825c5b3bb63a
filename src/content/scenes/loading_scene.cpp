#include "content/scenes/loading_scene.h"

#include "content/scenes/loading_screen.h"
#include "flow/process_manager.h"
#include "platform/engine/engine.h"
#include "services/self_script.h"
#include "services/third_party_sdk.h"

namespace content {

void BuildLoadingScene() {
  // The sequencer exists once per run, before the first start screen.
  if (!ProcessManager::instance)
    engine::GameObject::Create("ProcessManager")->AddComponent<ProcessManager>();
  if (ThirdPartySDK::instance) {
    // Entered again with a façade alive: there is no first fetch to wait for.
    engine::SceneManager::LoadScene("StartScene");
    return;
  }
  LoadingScreen::Build();
  engine::GameObject* sdk = engine::GameObject::Create("ThirdPartySDK");
  sdk->AddComponent<ThirdPartySDK>();
  sdk->AddComponent<selfScript>();
  if (const engine::Template* banner = engine::Resources::LoadTemplate("BannerBottom")) {
    engine::GameObject* placeholder = engine::World::Current().Instantiate(*banner);
    engine::DontDestroyOnLoad(placeholder);
  }
}

}  // namespace content
