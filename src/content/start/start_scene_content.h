// The start screen: a warm restaurant with the level's customer waiting under
// a speech cloud, the start buttons, the coin and key bar, the VIP strip and
// the store and interior-upgrade entries.
#pragma once

namespace engine {
class GameObject;
}

namespace ember::content {

// Builds everything of the start screen into the scene being built.
void BuildStartSceneContent();

// The 3D restaurant room (floor, walls, tables, counter, lamps, light, camera).
engine::GameObject* BuildRestaurant();

// Registers the start screen's content, the shared screens' templates, the
// customers, sprites and sounds with the scene registry; call once at boot.
void RegisterFrontContent();

}  // namespace ember::content
