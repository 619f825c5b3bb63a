#include "platform/engine/ui/canvas_system.h"

#include <algorithm>

#include "platform/engine/render/camera.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine::ui {

void CanvasSystem::Tick(World& world) {
  LayoutAll(world);
}

void CanvasSystem::Register(Canvas* canvas) {
  for (auto& c : canvases_)
    if (c.get() == canvas) return;
  canvases_.emplace_back(canvas);
}

CanvasSystem::NodeCache::Node CanvasSystem::NodeCache::For(GameObject* go) {
  if (cursor_ < nodes_.size()) {
    const Node& node = nodes_[cursor_];
    if (node.go == go && node.componentsStamp == go->componentsStamp()) return nodes_[cursor_++];
    // The tree or a component list changed here: the rest of the walk is read afresh.
    graphics_.resize(node.firstGraphic);
    nodes_.resize(cursor_);
  }
  Node node;
  node.go = go;
  node.rect = go->GetComponent<RectTransform>();
  node.canvas = go->GetComponent<Canvas>();
  node.componentsStamp = go->componentsStamp();
  node.firstGraphic = graphics_.size();
  for (Graphic* g : go->GetComponents<Graphic>()) graphics_.push_back(g);
  node.graphicCount = graphics_.size() - node.firstGraphic;
  nodes_.push_back(node);
  ++cursor_;
  return node;
}

void CanvasSystem::Collect(GameObject* go, int group, std::vector<CanvasDrawGroup>& out) {
  if (!go->activeSelf()) return;
  const NodeCache::Node node = drawNodes_.For(go);
  if (Canvas* canvas = node.canvas) {
    if (!canvas->enabled()) return;  // a disabled canvas hides everything below it
    if (canvas->isRootCanvas() || canvas->overrideSorting) {
      CanvasDrawGroup g;
      if (!spareLists_.empty()) {
        g.graphics = std::move(spareLists_.back());
        spareLists_.pop_back();
      }
      g.canvas = canvas;
      g.sortingOrder = canvas->EffectiveSortingOrder();
      // A world-space canvas stays in the world whether or not a camera is
      // set or tagged main; a camera canvas without its camera falls back to
      // the overlay.
      const RenderMode mode = canvas->rootCanvas()->renderMode;
      g.overlay = mode == RenderMode::ScreenSpaceOverlay ||
                  (mode == RenderMode::ScreenSpaceCamera && !canvas->ProjectingCamera());
      out.push_back(std::move(g));
      group = static_cast<int>(out.size()) - 1;
    }
  }
  if (group >= 0)
    for (size_t i = 0; i < node.graphicCount; ++i)
      if (Graphic* g = drawNodes_.graphic(node.firstGraphic + i); g->isActiveAndEnabled())
        out[group].graphics.push_back(g);
  for (size_t i = 0; i < go->children().size(); ++i) Collect(go->children()[i].get(), group, out);
}

// Top down, handing each element its parent's rect. Hidden elements too: game
// code reads the positions of hidden objects.
void CanvasSystem::LayoutTree(GameObject* go, const Rect& parentRect, NodeCache& nodes) {
  Rect own;
  const NodeCache::Node node = nodes.For(go);
  if (node.rect) own = node.rect->SyncUnder(parentRect, node.canvas);
  for (size_t i = 0; i < go->children().size(); ++i)
    LayoutTree(go->children()[i].get(), own, nodes);
}

CanvasSystem::RootLook CanvasSystem::LookOf(Canvas* canvas) {
  Camera* camera = canvas->worldCamera.get();
  GameObject* go = canvas->gameObject();
  RectTransform* parent = go->parent() ? go->parent()->GetComponent<RectTransform>() : nullptr;
  return {canvas,
          static_cast<int>(canvas->renderMode),
          camera,
          canvas->planeDistance,
          canvas->scaleFactor(),
          camera ? camera->projectionMatrix() : Matrix4x4(1.0f),
          camera ? camera->transform().chainStamp() : 0,
          canvas->transform().chainStamp(),
          parent ? parent->rect() : Rect()};
}

void CanvasSystem::ReadRoots(World&) {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  roots_.clear();
  rootLooks_.clear();
  for (auto& ref : canvases_) {
    Canvas* canvas = ref.get();
    if (!canvas || !canvas->isRootCanvas()) continue;
    roots_.push_back(canvas);
    rootLooks_.push_back(LookOf(canvas));
  }
}

void CanvasSystem::LayoutAll(World& world) {
  // The roots first: laying out may wake new canvases (and grow canvases_).
  ReadRoots(world);
  // Events, ray casts and the frame's end each ask for a layout; nothing has
  // moved in between unless a layout stamp was handed out (a rect's
  // transform, a tree, a component list or a rect value changed) or a root is
  // shown differently. Objects without a rect move without one.
  const ScreenState& screen = world.screen();
  if (laidOutStamp_ == LastLayoutStamp() && laidOutWidth_ == screen.width &&
      laidOutHeight_ == screen.height && laidOutRoots_ == rootLooks_)
    return;
  for (Tree& tree : trees_) tree.seen = false;
  bool laidOut = false;
  for (size_t i = 0; i < roots_.size(); ++i) {
    Canvas* canvas = roots_[i];
    auto it = std::find_if(trees_.begin(), trees_.end(),
                           [canvas](const Tree& t) { return t.canvas == canvas; });
    if (it == trees_.end()) {
      trees_.emplace_back();
      it = trees_.end() - 1;
      it->canvas = canvas;
    }
    Tree& tree = *it;
    tree.seen = true;
    // Only the trees where something changed (a popup moving on one canvas
    // leaves the others as they are).
    GameObject* go = canvas->gameObject();
    if (tree.laidOutStamp >= go->transform().subtreeLayoutStamp() && tree.width == screen.width &&
        tree.height == screen.height && tree.look == rootLooks_[i])
      continue;
    tree.nodes.Begin();
    LayoutTree(go, rootLooks_[i].parentRect, tree.nodes);
    laidOut = true;
    // As the layout left it: a root placed before its camera was moved by it.
    tree.laidOutStamp = LastLayoutStamp();
    tree.width = screen.width;
    tree.height = screen.height;
    tree.look = LookOf(canvas);
  }
  std::erase_if(trees_, [](const Tree& t) { return !t.seen; });
  // A layout may move roots and wake canvases; with none laid out the roots
  // read at the start are still as they are.
  if (laidOut) ReadRoots(world);
  laidOutStamp_ = LastLayoutStamp();
  laidOutWidth_ = screen.width;
  laidOutHeight_ = screen.height;
  laidOutRoots_ = rootLooks_;
}

std::vector<CanvasDrawGroup> CanvasSystem::DrawList(World& world) {
  std::vector<CanvasDrawGroup> groups;
  DrawListInto(world, groups);
  return groups;
}

const std::vector<CanvasDrawGroup>& CanvasSystem::ReusedDrawList(World& world) {
  DrawListInto(world, reused_);
  return reused_;
}

void CanvasSystem::DrawListInto(World&, std::vector<CanvasDrawGroup>& groups) {
  for (CanvasDrawGroup& g : groups) {
    g.graphics.clear();
    spareLists_.push_back(std::move(g.graphics));
  }
  groups.clear();
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  drawNodes_.Begin();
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
}

}  // namespace engine::ui
