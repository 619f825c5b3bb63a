// The store's 3D previews on the start screen: a preview stage far below the
// restaurant with one camera per family (burners, knives, nozzles), the main
// camera's moves to and from the table, and the decoration on that table.
#pragma once

namespace engine {
class GameObject;
}

namespace ember::content {

// `menu` is the start screen's menu that steps aside while decorations show.
void BuildItemPreviews(engine::GameObject* mainCamera, engine::GameObject* restaurant,
                       engine::GameObject* menu);

}  // namespace ember::content
