/*
 * Switches the scenery between phases by turning whole groups on and off. StageManager hides its
 * groups in Awake, so they stay hidden until one of the GoTo methods runs. Those methods also
 * drive Decorations through its static instance, which shows or hides the customer and swaps the
 * table ornament.
 */
#include "grill/stage_manager.h"

#include "grill/customer.h"
#include "grill/msg_cloud.h"
#include "grill/optional_objects.h"
#include "platform/engine/render/mesh_renderer.h"
#include "progression/store.h"

namespace ember {

using engine::GameObject;

void StageManager::Awake() {
  SetActive(Finger, false);
  SetActive(KitchenGroup, false);
  SetActive(GriddleGroup, false);
  SetActive(TableGroup, false);
}

void StageManager::GoToBurnerProcess() {
  SetActive(KitchenGroup, true);
  SetActive(GriddleGroup, true);
  SetActive(TableGroup, false);
  if (Decorations::instance) Decorations::instance->Hide();
}

void StageManager::GoToSeasoningProcess() {
  SetActive(KitchenGroup, false);
  SetActive(GriddleGroup, false);
  // Switched on before initDecorations, which looks up SaltBottle and TableGroup by name.
  SetActive(TableGroup, true);
  if (Decorations::instance) Decorations::instance->initDecorations();
  if (msgCloud::instance) msgCloud::instance->setActive(true);
}

void StageManager::BurningFinished() {
  for (GrilledFood& pair : grilledFoods) {
    if (!pair.inKitchen || !pair.onTable) continue;
    auto* from = pair.inKitchen->GetComponent<engine::MeshRenderer>();
    auto* to = pair.onTable->GetComponent<engine::MeshRenderer>();
    if (from && to) to->materials = from->materials;
  }
}

void Decorations::Awake() {
  instance = this;
}

void Decorations::OnDestroy() {
  // A newer Decorations may have registered already; destroying the old one must not clear that
  // entry.
  if (instance.get() == this) instance = nullptr;
}

void Decorations::initDecorations() {
  // The table cloth of the table-cleaning mini-game lives on this object too;
  // it is switched on with the decoration once that mini-game exists.
  if (Customer::instance) Customer::instance->Show();
  // The scenery's salt bottle counts as the first decoration, so the swap below removes it just
  // like a later clone. If no template bears the selected name, the current one stays.
  if (!DecorationsClone) DecorationsClone = world().Find("SaltBottle");
  std::string selected = Store::getSelectedItem("decorations");
  if (selected.empty()) return;
  for (const engine::Template* t : DecorationsObjects) {
    if (!t || t->name != selected) continue;
    GameObject* table = world().Find("TableGroup");
    if (!table) return;
    if (DecorationsClone) engine::Destroy(DecorationsClone.get());
    DecorationsClone = engine::Instantiate(t, &table->transform());
    return;
  }
}

void Decorations::Hide() {
  if (Customer::instance) Customer::instance->Hide();
}

}  // namespace ember
