// Reading tuning values: many readers resolve them every frame (burner dwell,
// seasoning speed), so a resolution must stay cheap in both modes.
#include <benchmark/benchmark.h>

#include "config/data_config.h"
#include "platform/engine/engine.h"
#include "platform/services/scripted_remote_config.h"
#include "platform/services/service_hub.h"
#include "services/third_party_sdk.h"

using namespace engine;

namespace {

// A world whose façade has initialised its (scripted) services and activated a fetch.
struct TuningWorld {
  World world;
  TuningWorld() {
    Debug::SetConsoleEnabled(false);
    SceneManager::RegisterScene("StartScene", [] {});
    auto& remote = world.GetSystem<services::ServiceHub>().Install(
        std::make_unique<services::ScriptedRemoteConfig>());
    remote.served = {{"AdInterval", "20000"}};
    GameObject::Create("ThirdPartySDK")->AddComponent<ThirdPartySDK>();
    world.RunFrames(4);
  }
  ~TuningWorld() { Debug::SetConsoleEnabled(true); }
};

void BM_ResolveRemoteInt(benchmark::State& state) {
  TuningWorld w;
  for (auto _ : state) benchmark::DoNotOptimize(DataConfig::Get_AdInterval());
}
BENCHMARK(BM_ResolveRemoteInt);

void BM_ResolveRemoteFloat(benchmark::State& state) {
  TuningWorld w;
  for (auto _ : state) benchmark::DoNotOptimize(DataConfig::Get_ProcessSpeed_BurnerProcess());
}
BENCHMARK(BM_ResolveRemoteFloat);

void BM_ResolveLocalInt(benchmark::State& state) {
  TuningWorld w;
  DataConfig::SetDataConfigMode(1);
  for (auto _ : state) benchmark::DoNotOptimize(DataConfig::Get_AdInterval());
}
BENCHMARK(BM_ResolveLocalInt);

void BM_ResolveWithoutFacade(benchmark::State& state) {
  World world;
  for (auto _ : state) benchmark::DoNotOptimize(DataConfig::Get_AdInterval());
}
BENCHMARK(BM_ResolveWithoutFacade);

}  // namespace

BENCHMARK_MAIN();
