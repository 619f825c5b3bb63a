// The level's scenery: the kitchen, the griddle and the customer's table, shown
// per phase, and the pairs of grilled food and their plated copies.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace ember {

class StageManager : public engine::Component {
 public:
  // A food item grilled on the griddle and its copy on the customer's plate.
  struct GrilledFood {
    engine::Ref<engine::GameObject> inKitchen;
    engine::Ref<engine::GameObject> onTable;
  };

  std::vector<GrilledFood> grilledFoods;
  engine::Ref<engine::GameObject> KitchenGroup;
  engine::Ref<engine::GameObject> GriddleGroup;
  engine::Ref<engine::GameObject> TableGroup;
  engine::Ref<engine::GameObject> Finger;  // optional hint object, hidden

  void GoToBurnerProcess();
  void GoToSeasoningProcess();
  // The plated copies take the grilled look.
  void BurningFinished();

  void Awake() override;
};

// The table decoration shown in the Seasoning phase: the selected decoration
// item replaces the scenery's salt bottle.
class Decorations : public engine::Component {
 public:
  static inline engine::Ref<Decorations> instance;

  std::vector<const engine::Template*> DecorationsObjects;  // named like the items
  engine::Ref<engine::GameObject> DecorationsClone;         // the decoration on the table

  void initDecorations();
  void Hide();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace ember
