// Engine hot paths: one frame of a populated world, routines, finding objects
// by type (the main camera), unloading a scene, and the cost of saving one
// preference against rewriting a whole settings file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "platform/engine/render/camera.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Spinner : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Starter : Component {
  int finished = 0;
  Task Short() {
    co_await NextFrame();
    ++finished;
  }
};

// Files go on the disk the game would use (not a RAM disk), beside the
// working directory unless BENCH_DIR says otherwise.
fs::path BenchDir(const char* name) {
  const char* base = std::getenv("BENCH_DIR");
  fs::path dir = fs::path(base ? base : fs::current_path().string()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

constexpr int kStoreKeys = 200;

std::string KeyName(int i) {
  return Str("key_", i);
}

}  // namespace

static void BM_Frame1000Objects(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  World world;
  for (int i = 0; i < 1000; ++i) GameObject::Create(Str("o", i))->AddComponent<Spinner>();
  world.RunFrames(2);  // past Start
  for (auto _ : state) world.StepFixed();
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

static void BM_Start10000ShortTasks(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  World world;
  auto* owner = GameObject::Create("owner")->AddComponent<Starter>();
  world.RunFrames(1);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) owner->StartCoroutine(owner->Short());
    world.StepFixed();  // every task resumes and ends
    if (world.routineCount() != 0) state.SkipWithError("tasks left over");
  }
  benchmark::DoNotOptimize(owner->finished);
}
BENCHMARK(BM_Start10000ShortTasks)->Unit(benchmark::kMillisecond);

// A scene as the game has them: many plain components and two cameras, the
// main one created last (the worst case for a scan in creation order).
void PopulateWithCameras(int components) {
  for (int i = 0; i < components; ++i) GameObject::Create(Str("o", i))->AddComponent<Spinner>();
  GameObject::Create("UICamera")->AddComponent<Camera>();
  GameObject* main = GameObject::Create("Main Camera");
  main->SetTag("MainCamera");
  main->AddComponent<Camera>();
}

// What every caller of Camera::main() pays, once per call.
static void BM_CameraMain(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  World world;
  PopulateWithCameras(static_cast<int>(state.range(0)));
  world.RunFrames(2);
  for (auto _ : state) benchmark::DoNotOptimize(Camera::main());
  state.counters["components"] = static_cast<double>(world.componentCount());
}
BENCHMARK(BM_CameraMain)->Arg(1000)->Arg(5000);

// The same question answered by visiting every component with a dynamic_cast,
// which is what a lookup without an index has to do; run beside the one above
// for the ratio.
static void BM_CameraMainByFullScan(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  World world;
  PopulateWithCameras(static_cast<int>(state.range(0)));
  world.RunFrames(2);
  auto visit = [](auto& self, GameObject* go) -> Camera* {
    for (auto& c : go->components())
      if (auto* cam = dynamic_cast<Camera*>(c.get());
          cam && cam->isActiveAndEnabled() && go->CompareTag("MainCamera"))
        return cam;
    for (auto& child : go->children())
      if (Camera* cam = self(self, child.get())) return cam;
    return nullptr;
  };
  auto scan = [&]() -> Camera* {
    for (auto& root : world.roots())
      if (Camera* cam = visit(visit, root.get())) return cam;
    return nullptr;
  };
  for (auto _ : state) benchmark::DoNotOptimize(scan());
}
BENCHMARK(BM_CameraMainByFullScan)->Arg(1000)->Arg(5000);

// A frame in which the renderer and UI ask for objects by type a few times, as
// the window build does (cameras, lights, renderers, the main camera).
struct AsksForTheCamera : Component {
  void Update() override { benchmark::DoNotOptimize(Camera::main()); }
};
static void BM_Frame1000ObjectsWithTypeLookups(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  World world;
  PopulateWithCameras(1000);
  for (int i = 0; i < 8; ++i) GameObject::Create(Str("asker", i))->AddComponent<AsksForTheCamera>();
  world.RunFrames(2);
  for (auto _ : state) world.StepFixed();
}
BENCHMARK(BM_Frame1000ObjectsWithTypeLookups)->Unit(benchmark::kMicrosecond);

// Loading a scene destroys every object of the last one.
static void BM_SceneSwapOf2000Objects(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  SceneManager::RegisterScene("Bench/Crowd", [] {
    for (int i = 0; i < 2000; ++i) GameObject::Create(Str("o", i))->AddComponent<Spinner>();
  });
  World world;
  world.LoadScene("Bench/Crowd");
  world.StepFixed();
  for (auto _ : state) {
    world.LoadScene("Bench/Crowd");
    world.StepFixed();
  }
}
BENCHMARK(BM_SceneSwapOf2000Objects)->Unit(benchmark::kMillisecond);

// One changed key and a Save: one row in one WAL commit.
static void BM_PrefsSetAndSave(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  fs::path dir = BenchDir("bench-prefs-sqlite");
  {
    PrefsStore store(dir / "prefs.db");
    for (int i = 0; i < kStoreKeys; ++i) store.SetString(KeyName(i), Str("value ", i));
    store.Save();
    int n = 0;
    for (auto _ : state) {
      store.SetInt(KeyName(n % kStoreKeys), n);
      store.Save();
      ++n;
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsSetAndSave)->Unit(benchmark::kMicrosecond);

// The alternative: the whole store as JSON, written to a temporary file,
// flushed to disk and renamed over the old one.
static void BM_JsonRewriteWholeStore(benchmark::State& state) {
  fs::path dir = BenchDir("bench-prefs-json");
  const fs::path file = dir / "prefs.json", temp = dir / "prefs.json.tmp";
  nlohmann::json doc = nlohmann::json::object();
  for (int i = 0; i < kStoreKeys; ++i) doc[KeyName(i)] = Str("value ", i);
  int n = 0;
  for (auto _ : state) {
    doc[KeyName(n % kStoreKeys)] = n;
    const std::string text = doc.dump();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
      break;
    }
    ::close(fd);
    std::rename(temp.c_str(), file.c_str());
    ++n;
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_JsonRewriteWholeStore)->Unit(benchmark::kMicrosecond);

// What game code pays per read through the facade of the current world.
static void BM_PlayerPrefsGetInt(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  World world;
  for (int i = 0; i < kStoreKeys; ++i) PlayerPrefs::SetInt(KeyName(i), i);
  const std::string key = KeyName(kStoreKeys / 2);
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt(key));
}
BENCHMARK(BM_PlayerPrefsGetInt);

BENCHMARK_MAIN();
