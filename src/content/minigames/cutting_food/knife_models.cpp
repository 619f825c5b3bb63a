#include "content/minigames/cutting_food/knife_models.h"

#include "content/catalogue/catalogue.h"
#include "content/models/model_kit.h"
#include "platform/engine/render/mesh_builders.h"

namespace ember::content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kBladeStart = 0.45f;  // where the edge begins, past the bolster
constexpr float kThickness = 0.05f;

// The blade's outline in the (x, y) plane: the edge on x = 0, the back at -x.
std::vector<Vector2> BladeOutline(int shape) {
  const float a = kBladeStart, b = kBladeStart + kKnifeBladeLength;
  switch (shape) {
    case 1:  // cleaver: a tall square blade
      return {{0, a}, {0, b}, {-0.72f, b}, {-0.72f, a + 0.1f}, {-0.62f, a}};
    case 2:  // santoku: a straight back dropping to a rounded tip
      return {{0, a},
              {0, b - 0.35f},
              {-0.08f, b - 0.1f},
              {-0.22f, b},
              {-0.4f, b - 0.12f},
              {-0.52f, b - 0.5f},
              {-0.55f, a + 0.2f},
              {-0.45f, a}};
    default:  // chef's knife: a curved edge rising to a pointed tip
      return {{0, a},      {0, b - 0.9f},      {-0.05f, b - 0.45f}, {-0.17f, b - 0.12f},
              {-0.28f, b}, {-0.36f, b - 0.3f}, {-0.5f, a + 0.5f},   {-0.52f, a + 0.1f},
              {-0.44f, a}};
  }
}

void BuildKnife(GameObject& root, const CatalogueItem& item) {
  // The steel takes a hint of the item's accent so the blades differ too.
  Color steel = Lerp(palette::Steel, item.accent, 0.18f);
  GameObject* model = GameObject::Create("KnifeModel", &root);
  auto outline = BladeOutline(item.shape);
  AddPart(model, "Blade", engine::Meshes::Extrusion(outline, kThickness, Flat()),
          Mat(item.name + "_Blade", steel));
  // A brighter strip along the edge reads as the sharp side.
  AddPart(
      model, "Edge",
      engine::Meshes::Box(Vector3(0.06f, kKnifeBladeLength * 0.62f, kThickness + 0.012f), Flat()),
      Mat(item.name + "_Edge", Color(0.92f, 0.94f, 0.97f)),
      Vector3(-0.03f, kBladeStart + kKnifeBladeLength * 0.33f, 0));
  float heel = item.shape == 1 ? -0.36f : -0.27f;
  AddPart(model, "Bolster", engine::Meshes::Box(Vector3(0.34f, 0.12f, 0.14f), Flat()),
          Mat(item.name + "_Bolster", palette::IronEdge), Vector3(heel, kBladeStart - 0.06f, 0));
  GameObject* handle = AddPart(
      model, "Handle", engine::Meshes::RoundedBox(Vector3(0.3f, 1.25f, 0.2f), 0.08f, 2, Flat()),
      Mat(item.name + "_Handle", item.body), Vector3(heel, kBladeStart - 0.75f, 0));
  for (int i = 0; i < 3; ++i)
    AddPart(handle, "Rivet", engine::Meshes::Cylinder(0.045f, 0.22f, 6, true, Flat()),
            Mat(item.name + "_Rivet", item.accent), Vector3(0, -0.4f + 0.4f * i, 0),
            Vector3(90, 0, 0));
}

}  // namespace

void RegisterCutFoodKnives() {
  for (const CatalogueItem& item : KitchenKnifes())
    engine::Resources::RegisterTemplate("CutFood/" + item.name,
                                        [item](GameObject& root) { BuildKnife(root, item); });
}

}  // namespace ember::content
