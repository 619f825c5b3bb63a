// CPU time to submit a frame to GL: 200 meshes, 50 UI images and 20 texts at
// 540x960. On llvmpipe the submitting thread also runs the software GPU's
// vertex stage, so the figure includes it; run with GALLIUM_NOOP=1 to drop the
// GPU work and see the renderer plus the GL front end alone. The GPU's drawing
// is waited for outside the timed part. Arg: 1 meshes only, 2 UI only, 3 both.
#include <benchmark/benchmark.h>

#include "../tests/platform/render/render_scene.h"
#include "platform/backend/sdl_gl/gl_context.h"
#include "platform/backend/sdl_gl/gl_renderer.h"
#include "platform/engine/render/vector_canvas.h"
#include "platform/engine/ui/ui.h"

using namespace engine;
using namespace render_test;

namespace {

SpritePtr MakeSprite(Color fill, bool sliced) {
  VectorCanvas c(96, 96);
  c.FillRoundedRect({2, 2}, {94, 94}, 20, fill);
  c.StrokeRoundedRect({2, 2}, {94, 94}, 20, 4, Color(1, 1, 1));
  auto s = std::make_shared<Sprite>();
  s->image = c.TakeImage();
  // Each corner ends 2 + 20 = 22 pixels from the edge, inside the 24-pixel border, so slicing can
  // stretch the middle without bending the corners.
  if (sliced) s->border = {24, 24, 24, 24};
  return s;
}

// GameObject::Create takes no world, so the parameter serves only the layout at the end and must
// be the world the new objects land in.
void BuildScene(World& world, bool meshes = true, bool uiOn = true) {
  AddCamera({0, 6, -14})->transform().SetEulerAngles({20, 0, 0});
  AddKeyLight({50, -30, 0});
  std::vector<MaterialPtr> materials;
  // Materials 3 and 7 are transparent, and each of the ten is worn by 20 meshes, so 40 of the 200
  // boxes are see-through.
  for (int i = 0; i < 10; ++i)
    materials.push_back(std::make_shared<Material>(
        "M" + std::to_string(i), i % 4 == 3 ? ShaderKind::Transparent : ShaderKind::Lit,
        Color(0.3f + 0.07f * i, 0.5f, 0.8f - 0.05f * i, i % 4 == 3 ? 0.6f : 1.0f)));
  MeshPtr box = Box({0.6f, 0.6f, 0.6f});
  for (int i = 0; i < (meshes ? 200 : 0); ++i)
    AddMesh("Box", box, materials[static_cast<size_t>(i % 10)],
            {(i % 20) * 0.8f - 8, (i / 20) * 0.8f, (i % 7) * 0.5f}, {i * 7.0f, i * 11.0f, 0});

  if (!uiOn) return;
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<ui::Canvas>();
  canvasGo->AddComponent<ui::CanvasScaler>()->referenceResolution = {540, 960};
  SpritePtr sprites[3] = {MakeSprite(Color(1, 0.6f, 0.1f), true),
                          MakeSprite(Color(0.2f, 0.7f, 0.3f), false),
                          MakeSprite(Color(0.9f, 0.2f, 0.3f), false)};
  // The remainder i % 3 picks both sprite and type, so the bordered sprite is the one drawn
  // sliced. The images form five columns by ten rows: number 49 sits at (200, 320).
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("Image", canvasGo);
    auto* img = go->AddComponent<ui::Image>();
    img->sprite = sprites[i % 3];
    img->type = i % 3 == 0   ? ui::Image::Type::Sliced
                : i % 3 == 1 ? ui::Image::Type::Filled
                             : ui::Image::Type::Simple;
    img->SetFillAmount(0.7f);
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->SetAnchoredPosition({(i % 5) * 100.0f - 200, (i / 5) * 80.0f - 400});
    rt->SetSizeDelta({90, 60});
  }
  for (int i = 0; i < 20; ++i) {
    GameObject* go = GameObject::Create("Text", canvasGo);
    auto* text = go->AddComponent<ui::Text>();
    // The number runs from 0 to 1900 in steps of 100, so no two texts share the same string.
    text->text = "Coins " + std::to_string(100 * i) + " \xE2\x99\xA5";
    text->fontSize = 28;
    text->alignment = ui::TextAnchor::MiddleCenter;
    if (i % 2) go->AddComponent<ui::Outline>();
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->SetAnchoredPosition({(i % 2) * 240.0f - 120, (i / 2) * 70.0f - 300});
    rt->SetSizeDelta({220, 50});
  }
  // The timed loop calls Render without a layout call of its own, so the rects are settled once
  // here.
  world.GetSystem<ui::CanvasSystem>().LayoutAll(world);
}

void BM_RenderSubmit(benchmark::State& state) {
  const bool meshes = state.range(0) & 1, uiOn = state.range(0) & 2;
  GlContext gl;
  if (!gl.Open(540, 960)) {
    // The return is needed: SkipWithError only marks the run as failed and does not leave the
    // function.
    state.SkipWithError("no GL context");
    return;
  }
  World world;
  BuildScene(world, meshes, uiOn);
  GlRenderer renderer;
  if (!renderer.Initialize()) {
    state.SkipWithError("renderer does not start");
    return;
  }
  // Takes the size the context reports, which can differ from the 540x960 asked for.
  renderer.SetTarget(gl.drawableWidth(), gl.drawableHeight(),
                     GameViewport::ForWindow(gl.drawableWidth(), gl.drawableHeight()));
  renderer.Render(world);  // uploads meshes, textures and atlases once
  // Waits out the uploads so that their GPU work does not run into the first timed frame.
  gl.Finish();
  for (auto _ : state) {
    renderer.Render(world);
    state.PauseTiming();
    gl.Swap();
    // Empties the GPU's queue off the clock, so the next submit does not wait behind this frame.
    gl.Finish();
    state.ResumeTiming();
  }
  state.counters["draws"] = renderer.stats().drawCalls;
  state.counters["meshes"] = renderer.stats().meshRenderers;
  // Must run while the context is open; gl is declared first and so destroyed last.
  renderer.Shutdown();
}
BENCHMARK(BM_RenderSubmit)->Unit(benchmark::kMicrosecond)->Arg(3)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
