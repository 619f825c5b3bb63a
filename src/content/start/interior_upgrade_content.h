// The interior upgrade's content: the eight furnishing pieces of the restaurant
// ("UpgradeInterior01".."08", hidden until bought) with their sparkles, and the
// start screen's upgrade view: "ButtonUpgrade", "ButtonBack",
// "ButtonUpgradeWithCoin" (with its "Price") and "ButtonUpgradeWithAD".
#pragma once

namespace engine {
class GameObject;
}

namespace ember {
class StartScene;
class UpgradeInterior;
}  // namespace ember

namespace ember::content {

// Adds the pieces to the restaurant; returns the holder of their effects.
engine::GameObject* BuildInteriorPieces(engine::GameObject* restaurant);
// The upgrade view under the start canvas.
UpgradeInterior* BuildUpgradeView(engine::GameObject* canvas, engine::GameObject* restaurant,
                                  engine::GameObject* effects, engine::GameObject* camera,
                                  engine::GameObject* customers);
// The start screen's buttons the view hides and shows again.
void LinkUpgradeView(UpgradeInterior* upgrade, engine::GameObject* canvas, StartScene* start);

}  // namespace ember::content
