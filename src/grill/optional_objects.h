// The stage's objects are set up by content, which may leave any of them out:
// helpers that do nothing where an object is missing.
#pragma once

#include "platform/engine/game_object.h"

namespace ember {

// Shows or hides `go` when there is one.
inline void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace ember
