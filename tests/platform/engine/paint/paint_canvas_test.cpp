/*
 * Checks how brush strokes become texels in the per-material layers of a PaintCanvas, and how
 * those layers reach the renderer. Scenes come from MakeCanvas, which builds in the current World,
 * so a test declares its World first. Strokes go in by texture coordinate through Paint or
 * PaintAt; results are read back by counting texels over an alpha threshold, by single texels, or
 * by the image's version, which must stay put when nothing was written.
 */
#include "platform/engine/paint/paint_canvas.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/paint/paint_ops.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"

using namespace engine;

namespace {

// An object with a mesh, one material per name, and a 256² paint canvas.
PaintCanvas* MakeCanvas(Mesh mesh, std::vector<MaterialPtr> materials) {
  World::Current().BeginBuild();
  GameObject* go = GameObject::Create("Food");
  go->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(std::move(mesh));
  go->AddComponent<MeshRenderer>()->materials = std::move(materials);
  auto* canvas = go->AddComponent<PaintCanvas>();
  World::Current().EndBuild();
  return canvas;
}

// The order matters: slot 1 is the layer that skipLayers masks with 1u << 1, and slot 2 is where
// the renderer's burnt material is looked up.
std::vector<MaterialPtr> FoodMaterials() {
  return {std::make_shared<Material>("Mat_Raw", ShaderKind::PaintedFood),
          std::make_shared<Material>("Mat_Well", ShaderKind::Lit),
          std::make_shared<Material>("Mat_Burnt", ShaderKind::Lit)};
}

// The end column, 1 << 20, lies far past the 256-texel width, so the whole layer is counted.
int CountAll(const PaintCanvas* canvas, const char* layer) {
  return canvas->CountPainted(layer, 0, 1 << 20, 0.2f);
}

}  // namespace

TEST(PaintCanvas, StampIsFoundByTheFifteenStripCount) {
  World world;
  auto* canvas = MakeCanvas(Meshes::Plane(1, 1, 1), FoodMaterials());
  Brush brush(0.1f);
  brush.hardness = 1;
  RaycastHit hit;
  // Only the texture coordinate is filled in. Paint accepts such a hit, while one that names
  // another object is refused.
  hit.textureCoord = {0.5f, 0.5f};
  ASSERT_TRUE(canvas->Paint(brush, hit));
  TexturePtr well = canvas->GetPaintTexture("Mat_Well");
  ASSERT_TRUE(well);
  EXPECT_EQ(well->name, "Mat_Well");
  ASSERT_EQ(well->image.width, 256);

  int total = 0, stripsWithPaint = 0;
  for (int i = 0; i < 15; ++i) {
    // Strips are 256 / 15 = 17 columns wide with an exclusive end; the last takes the remainder,
    // so strip 14 starts at 14 × 17 = 238 and has 18 columns.
    auto [x0, x1] = PaintOps::StripColumns(256, 15, i);
    int n = PaintOps::CountAlphaAtLeast(well->image, x0, x1, 0.2f);
    total += n;
    stripsWithPaint += n > 0;
  }
  float expected = Mathf::PI * 12.8f * 12.8f;  // a disc of radius 0.05 × 256 texels
  EXPECT_NEAR(total, expected, expected * 0.05f);
  // Equal sums show that the strips neither overlap nor leave a gap.
  EXPECT_EQ(total, CountAll(canvas, "Mat_Well"));
  EXPECT_EQ(stripsWithPaint, 3);  // columns 115..140 fall in strips 6, 7 and 8 (17 columns each)
  EXPECT_EQ(PaintOps::StripColumns(256, 15, 14), (std::pair<int, int>{238, 256}));
  EXPECT_EQ(PaintOps::CountAlphaAtLeast(well->image, 0, 100, 0.2f), 0);
}

TEST(PaintCanvas, BurntLayerIsPaintedOnlyWhenAsked) {
  World world;
  auto materials = FoodMaterials();
  auto* canvas = MakeCanvas(Meshes::Sphere(0.5f, 24, 12), materials);
  Brush brush(0.2f);
  ASSERT_TRUE(canvas->PaintAt(brush, {0.5f, 0.5f}));
  EXPECT_GT(CountAll(canvas, "Mat_Well"), 0);
  EXPECT_EQ(CountAll(canvas, "Mat_Burnt"), 0);

  PaintOptions burnt;
  burnt.burnt = true;
  ASSERT_TRUE(canvas->PaintAt(brush, {0.5f, 0.5f}, burnt));
  EXPECT_GT(CountAll(canvas, "Mat_Burnt"), 0);

  PaintOptions skipWell;
  // Bit 1 stands for the material in slot 1, Mat_Well.
  skipWell.skipLayers = 1u << 1;
  uint64_t before = canvas->GetPaintTexture("Mat_Well")->image.version;
  canvas->PaintAt(brush, {0.2f, 0.7f}, skipWell);
  EXPECT_EQ(canvas->GetPaintTexture("Mat_Well")->image.version, before);

  // The renderer sees the layers through the canvas's own material copies.
  auto* renderer = canvas->GetComponent<MeshRenderer>();
  EXPECT_NE(renderer->materials[0], materials[0]);
  EXPECT_EQ(materials[0]->GetTexture("_CookedTex"), nullptr);
  EXPECT_EQ(renderer->materials[0]->GetTexture("_CookedTex"), canvas->GetPaintTexture("Mat_Well"));
  EXPECT_EQ(renderer->materials[0]->GetTexture("_BurntTex"), canvas->GetPaintTexture("Mat_Burnt"));
  // Slot 0 takes both layers under separate names, while a Lit slot shows its own layer as
  // _PaintTex.
  EXPECT_EQ(renderer->materials[2]->GetTexture("_PaintTex"), canvas->GetPaintTexture("Mat_Burnt"));
  EXPECT_EQ(canvas->GetPaintTexture("Mat_Missing"), nullptr);
}

TEST(PaintCanvas, StampAtAnIslandEdgeStaysOnItsIsland) {
  World world;
  // Box faces 0 (+x) and 1 (-x) sit side by side in the atlas: [0, 1/3] and [1/3, 2/3].
  auto* canvas =
      MakeCanvas(Meshes::Box(), {std::make_shared<Material>("Mat_Well", ShaderKind::Lit)});
  ASSERT_EQ(canvas->islands().islandCount(), 6);
  Brush brush(0.3f);
  brush.hardness = 1;
  // The centre is at texel (80.2, 64) and the radius is 0.15 × 256 = 38.4, so the unmasked disc
  // would run to about column 118, well into the next face.
  ASSERT_TRUE(canvas->PaintAt(brush, {1.0f / 3 - 0.02f, 0.25f}));
  const Image& img = canvas->GetPaintTexture("Mat_Well")->image;
  int own = PaintOps::CountAlphaAtLeast(img, 0, 85, 0.01f);
  // Column 85 is in neither count, because the island boundary at 256 / 3 = 85.3 cuts through it.
  int neighbour = PaintOps::CountAlphaAtLeast(img, 86, 256, 0.01f);
  EXPECT_GT(own, 1000);
  EXPECT_EQ(neighbour, 0);
  // The stamp reaches the island's edge (the face ends at texel 81, its padding at 85).
  EXPECT_GT(img.At(81, 64)[3], 0);

  // Without the mask the same stamp would have crossed over.
  Image plain(256, 256);
  PaintOps::Stamp(plain, brush, {1.0f / 3 - 0.02f, 0.25f});
  EXPECT_GT(PaintOps::CountAlphaAtLeast(plain, 86, 256, 0.01f), 0);
}

TEST(PaintCanvas, LayersChangeVersionOnlyWhenTheirTexelsChange) {
  World world;
  auto* canvas = MakeCanvas(Meshes::Plane(1, 1, 1), FoodMaterials());
  // This reference is used through the rest of the test, so it relies on the canvas keeping the
  // same texture alive.
  Image& well = canvas->GetPaintTexture("Mat_Well")->image;
  Brush brush(0.1f, Color::Red());
  // Max makes a repeated stamp idempotent, which the unchanged version below depends on.
  brush.blend = PaintBlend::Max;
  brush.hardness = 1;
  canvas->PaintAt(brush, {0.5f, 0.5f});
  uint64_t painted = well.version;
  canvas->PaintAt(brush, {0.5f, 0.5f});  // the same full stamp again changes nothing
  EXPECT_EQ(well.version, painted);
  EXPECT_EQ(well.GetPixel(128, 128), Color::Red());

  // Finishing pass: twenty steps of rising _PlusAlpha leave every texel opaque.
  for (int i = 0; i < 20; ++i)
    canvas->ApplyToLayer("Mat_Well",
                         [&](Image& img) { PaintOps::PlusAlpha(img, (i + 1) / 20.0f); });
  EXPECT_GT(well.version, painted);
  EXPECT_EQ(CountAll(canvas, "Mat_Well"), 256 * 256);
  EXPECT_EQ(well.GetPixel(128, 128), Color::Red());
  EXPECT_EQ(well.GetPixel(10, 10), Color::White());  // blank texels finish as plain white
  EXPECT_FALSE(canvas->ApplyToLayer("Mat_Missing", [](Image&) {}));

  canvas->Clear();
  EXPECT_EQ(CountAll(canvas, "Mat_Well"), 0);
  EXPECT_TRUE(canvas->Fill("Mat_Burnt", Color::Black()));
  // Black texels count too, since the count looks at alpha and not at colour.
  EXPECT_EQ(CountAll(canvas, "Mat_Burnt"), 256 * 256);
}

TEST(PaintCanvas, RefusesStrokesItCannotPaint) {
  World world;
  auto* canvas = MakeCanvas(Meshes::Plane(1, 1, 1), FoodMaterials());
  Brush brush(0.1f);
  EXPECT_FALSE(canvas->PaintAt(brush, {1.5f, 0.5f}));
  // NaN fails every ordered comparison, so a check that only asks whether a coordinate is below 0
  // or above 1 would let it through.
  EXPECT_FALSE(canvas->PaintAt(brush, {std::nanf(""), 0.5f}));
  // Without materials there is no layer to paint on.
  auto* bare = MakeCanvas(Meshes::Plane(1, 1, 1), {});
  EXPECT_FALSE(bare->PaintAt(brush, {0.5f, 0.5f}));
}

TEST(Brush, ScaleIsClampedOnReadAndWrite) {
  struct {
    float set, read;
  } cases[] = {{-1, 0}, {0, 0}, {0.35f, 0.35f}, {1, 1}, {3, 1}};
  for (auto c : cases) {
    Brush b;
    b.SetScale(c.set);
    EXPECT_FLOAT_EQ(b.Scale(), c.read) << c.set;
    // For example 0.35 × 10 = 3.5 is stored as 1, while 0 stays 0.
    b.SetScale(b.Scale() * 10);  // multiplying a range setting in stays inside [0, 1]
    EXPECT_LE(b.Scale(), 1.0f);
  }
  // Thresholds are scaled to bytes: 0.2 × 255 = 51 exactly, and 0.5 × 255 = 127.5 goes up to 128.
  EXPECT_EQ(PaintOps::AlphaThresholdByte(0.2f), 51);
  EXPECT_EQ(PaintOps::AlphaThresholdByte(0.5f), 128);
}
