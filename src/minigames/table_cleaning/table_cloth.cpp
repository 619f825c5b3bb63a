/*
 * Gives the restaurant table a cloth pattern and remembers the start screen's choice in the static
 * saveIndex. Start launches Apply, which finds the table, draws an index, lets ChooseIndex settle
 * it and sets the texture on a copied material.
 */
#include "minigames/table_cleaning/table_cloth.h"

#include "platform/engine/render/mesh_renderer.h"

namespace ember {

namespace {
const int kResetHook = engine::World::AddResetHook([] { TableCloth::saveIndex = -1; });
}  // namespace

int TableCloth::ChooseIndex(int drawn, bool startScene) {
  if (startScene) {
    saveIndex = drawn;
    return drawn;
  }
  return saveIndex != -1 ? saveIndex : drawn;
}

void TableCloth::Start() {
  StartCoroutine(Apply());
}

// One frame after creation, when the scene's table stands.
engine::Task TableCloth::Apply() {
  co_await engine::NextFrame();
  engine::GameObject* group = world().Find("TableGroup");
  engine::Transform* table = group ? group->transform().Find("table") : nullptr;
  auto* renderer = table ? table->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer || !renderer->material() || clothes.empty()) co_return;
  mat = std::make_shared<engine::Material>(*renderer->material());
  int drawn = engine::Random::Range(0, static_cast<int>(clothes.size()));
  int index = ChooseIndex(drawn, isStartScene);
  // An index saved from another scene may lie past this list's end: with 4 clothes, a saved 5
  // gives way to the fresh draw.
  if (index >= static_cast<int>(clothes.size())) index = drawn;
  mat->SetTexture("_MainTex", clothes[index]);
  renderer->SetMaterial(mat);
}

}  // namespace ember
