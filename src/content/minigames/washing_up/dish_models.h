// The dishes of the washing-up levels: each stands upright facing the camera,
// its front painted clean by the hose.
#pragma once

#include "platform/engine/engine.h"

namespace ember::content {

enum class DishKind { Plate, Saucer, Bowl, Pan, Board };

// A dirty dish under `parent` at `localPosition`, turned by `tilt` degrees in
// its own plane: tagged "Dishes", with a mesh collider, a paint canvas whose
// layer is its front, BrushSize and TextureCache. `seed` varies the dirt.
engine::GameObject* AddDish(engine::GameObject* parent, DishKind kind,
                            engine::Vector3 localPosition, float tilt, int seed);

}  // namespace ember::content
