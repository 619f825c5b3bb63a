#include "platform/engine/ui/canvas_system.h"

#include <algorithm>

#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// Top down, handing each element its parent's rect. Hidden elements too: game
// code reads the positions of hidden objects.
void LayoutTree(GameObject* go, const Rect& parentRect) {
  Rect own;
  if (auto* rt = go->GetComponent<RectTransform>()) own = rt->SyncUnder(parentRect);
  for (size_t i = 0; i < go->children().size(); ++i) LayoutTree(go->children()[i].get(), own);
}

void Collect(GameObject* go, int group, std::vector<CanvasDrawGroup>& out) {
  if (!go->activeSelf()) return;
  if (auto* canvas = go->GetComponent<Canvas>()) {
    if (!canvas->enabled()) return;  // a disabled canvas hides everything below it
    if (canvas->isRootCanvas() || canvas->overrideSorting) {
      CanvasDrawGroup g;
      g.canvas = canvas;
      g.sortingOrder = canvas->EffectiveSortingOrder();
      g.overlay = canvas->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ||
                  !canvas->ProjectingCamera();
      out.push_back(std::move(g));
      group = static_cast<int>(out.size()) - 1;
    }
  }
  if (group >= 0)
    for (Graphic* g : go->GetComponents<Graphic>())
      if (g->isActiveAndEnabled()) out[group].graphics.push_back(g);
  for (size_t i = 0; i < go->children().size(); ++i) Collect(go->children()[i].get(), group, out);
}

}  // namespace

void CanvasSystem::Tick(World& world) {
  LayoutAll(world);
}

void CanvasSystem::Register(Canvas* canvas) {
  for (auto& c : canvases_)
    if (c.get() == canvas) return;
  canvases_.emplace_back(canvas);
}

void CanvasSystem::LayoutAll(World&) {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  auto list = canvases_;
  for (auto& ref : list) {
    Canvas* canvas = ref.get();
    if (!canvas || !canvas->isRootCanvas()) continue;  // nested ones go with their root
    GameObject* go = canvas->gameObject();
    RectTransform* parent = go->parent() ? go->parent()->GetComponent<RectTransform>() : nullptr;
    LayoutTree(go, parent ? parent->rect() : Rect());
  }
}

std::vector<CanvasDrawGroup> CanvasSystem::DrawList(World&) {
  std::vector<CanvasDrawGroup> groups;
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  for (auto& ref : canvases_) {
    Canvas* canvas = ref.get();
    if (!canvas || !canvas->isRootCanvas() || !canvas->gameObject()->activeInHierarchy()) continue;
    Collect(canvas->gameObject(), -1, groups);
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const CanvasDrawGroup& a, const CanvasDrawGroup& b) {
                     if (a.overlay != b.overlay) return !a.overlay;
                     return a.sortingOrder < b.sortingOrder;
                   });
  return groups;
}

}  // namespace engine::ui
