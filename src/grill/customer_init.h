// Puts the level's customer in place: on the start screen it draws which
// customer comes and gives them a speech cloud naming the level; the grill
// stage builds the same customer at the table, hidden until served. On a VIP
// visit the VIP customer and the guards come instead.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace ember {

class initCustomer : public engine::Component {
 public:
  bool isSceneStartGame = false;               // true on the start screen, false in the grill stage
  const engine::Template* msgCloud = nullptr;  // speech cloud of the start screen
  std::vector<const engine::Template*> customers;  // one per customer, in portrait order
  const engine::Template* VipCustomer = nullptr;
  const engine::Template* VipGuards = nullptr;
  engine::Ref<engine::GameObject> msgCloudClone;  // the cloud made on the start screen

  // The customer of the current level; drawn on the start screen, kept for the grill stage.
  static int currentIndex;

  // The cloud sits this high above the customer's feet.
  static constexpr float kCloudHeight = 1.48f;

  void createNewCustomer();

  void Awake() override;
  void Start() override;

 private:
  bool created_ = false;
};

}  // namespace ember
