/*
 * Combines the canvas groups on an object and its ancestors into one alpha or one yes/no answer.
 * The three queries share one upward walk and differ only in how they fold each group in; with no
 * groups they give 1 or true.
 */
#include "platform/engine/ui/canvas_group.h"

#include "platform/engine/game_object.h"

namespace engine::ui {

namespace {
// Calls `visit` for each enabled group from the object up, until one ignores its parents.
template <typename F>
void ForEachGroup(const GameObject* go, F visit) {
  for (const GameObject* o = go; o; o = o->parent()) {
    bool stop = false;
    for (const auto& c : o->components()) {
      auto* g = ComponentCast<CanvasGroup>(c.get());
      if (!g || !g->enabled() || !g->alive()) continue;
      visit(*g);
      // Takes effect after the inner loop, so other groups on the same object still count.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float GroupAlpha(const GameObject* go) {
  float alpha = 1;
  ForEachGroup(go, [&](const CanvasGroup& g) { alpha *= g.alpha; });
  return alpha;
}

bool GroupsBlockRaycasts(const GameObject* go) {
  bool blocks = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
  return blocks;
}

bool GroupsInteractable(const GameObject* go) {
  bool on = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

}  // namespace engine::ui
