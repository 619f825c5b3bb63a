// A group that fades and locks a whole subtree: alpha, interaction and ray casts
// are multiplied (or and-ed) down the hierarchy.
#pragma once

#include "platform/engine/component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;                  // multiplies the alpha of every graphic below
  bool interactable = true;         // false: buttons, toggles and fields below ignore the pointer
  bool blocksRaycasts = true;       // false: graphics below are not hit at all
  bool ignoreParentGroups = false;  // stops the walk up at this group
};

// Product of the alphas of the enabled groups from this object up.
float GroupAlpha(const GameObject* go);
// False when an enabled group above (or on) the object turns ray casts off.
bool GroupsBlockRaycasts(const GameObject* go);
// False when an enabled group above (or on) the object turns interaction off.
bool GroupsInteractable(const GameObject* go);

}  // namespace engine::ui
