// The chest key a level may hide on the griddle. The burner's rays collect it
// when they pass over it. The key itself (its appearance rules, its flight to
// the heads-up slots and the chest bonus) belongs to the progression module;
// until that module provides `KeyObject`, this stand-in with the same call
// keeps the painter's pick-up in place.
#pragma once

#include "platform/engine/engine.h"

#if __has_include("progression/key_object.h")
#include "progression/key_object.h"
#else
namespace ember {
class KeyObject : public engine::Component {
 public:
  bool isPickedUp = false;
  void pickup() { isPickedUp = true; }
};
}  // namespace ember
#endif
