/*
 * Turns each frame's touches into calls on the UI handler interfaces. Tick lays out the canvases
 * and hands each touch to ProcessTouch, which keeps one PointerState per finger and runs Press,
 * Drag or Release by phase. Press ray casts once and fixes the press, click and drag targets for
 * the gesture; Drag and Release work from those targets, held as Ref because handlers may destroy
 * objects. Tick ends by feeding typed text to the selected input field.
 */
#include "platform/engine/ui/event_system.h"

#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/canvas_system.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/input_field.h"

namespace engine::ui {

namespace {

// The enabled handlers of one kind on an object, held so that a handler destroyed
// by an earlier one is skipped.
template <typename H>
std::vector<std::pair<Ref<Component>, H*>> HandlersOn(GameObject* go) {
  // Gathered before any handler runs, so one that adds or removes components cannot disturb the
  // loop over them.
  std::vector<std::pair<Ref<Component>, H*>> out;
  if (!go) return out;
  for (auto& c : go->components())
    if (auto* h = ComponentCast<H>(c.get()); h && c->isActiveAndEnabled())
      out.emplace_back(Ref<Component>(c.get()), h);
  return out;
}

// The first object from `go` upwards with a handler of this kind.
template <typename H>
GameObject* FindUp(GameObject* go) {
  // Starts at the object itself; one whose handlers of this kind are all disabled is passed over
  // for its parent.
  for (GameObject* o = go; o; o = o->parent())
    if (!HandlersOn<H>(o).empty()) return o;
  return nullptr;
}

template <typename H, typename F>
void Execute(GameObject* go, F call) {
  for (auto& [ref, handler] : HandlersOn<H>(go))
    if (ref) call(*handler);
}

}  // namespace

EventSystem* EventSystem::current() {
  World* w = World::CurrentOrNull();
  return w ? w->FindSystem<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  EventSystem* es = current();
  if (!es) return false;
  const InputState& input = World::Current().input();
  Vector2 position = input.mousePosition2();
  // Negative ids keep the mouse position read above; a finger id must match a touch of this frame.
  if (pointerId >= 0) {
    const Touch* found = nullptr;
    for (const Touch& t : input.touches())
      if (t.fingerId == pointerId) found = &t;
    if (!found) return false;
    position = found->position;
  }
  return es->RaycastTop(position) != nullptr;
}

bool EventSystem::PressStartedOverUI(int pointerId) {
  EventSystem* es = current();
  if (!es) return false;
  // Looked up with find rather than [], so asking about an unknown finger adds no entry.
  auto it = es->pressOverUI_.find(pointerId);
  return it != es->pressOverUI_.end() && it->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> hits;
  World* world = World::CurrentOrNull();
  if (!world) return hits;
  auto& canvases = world->GetSystem<CanvasSystem>();
  canvases.LayoutAll(*world);                            // once here, not once per graphic
  const auto& groups = canvases.ReusedDrawList(*world);  // nothing below runs game code
  // Both loops run backwards because what is drawn last lies on top, which makes the first hit the
  // topmost.
  for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
    if (!g->canvas->receivesEvents) continue;
    const Camera* camera = g->canvas->ProjectingCamera();
    for (auto it = g->graphics.rbegin(); it != g->graphics.rend(); ++it) {
      Graphic* graphic = *it;
      if (!graphic->raycastTarget) continue;
      // The point first: few graphics lie under it, and the groups above each are a walk.
      if (!Graphic::QuadContains(graphic->ScreenCornersLaidOut(camera), screenPoint)) continue;
      if (!GroupsBlockRaycasts(graphic->gameObject())) continue;
      hits.push_back({graphic->gameObject(), graphic, g->canvas});
    }
  }
  return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
  auto hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  GameObject* previous = selected_.get();
  if (previous == go) return;
  // Stored before the old field's edit ends, so a listener called by that end already reads the
  // new selection.
  selected_.Reset(go);
  // Leaving a focused field ends its edit.
  if (previous)
    if (auto* field = previous->GetComponent<InputField>(); field && field->isFocused())
      field->DeactivateInputField();
}

void EventSystem::Tick(World& world) {
  if (!enabled) return;
  world.GetSystem<CanvasSystem>().LayoutAll(world);
  const InputState& input = world.input();
  for (const Touch& touch : input.touches()) ProcessTouch(world, touch);
  std::erase_if(pointers_, [](const auto& entry) { return !entry.second.active; });
  // Typing comes after the touches: a press elsewhere this frame has already dropped the
  // selection, so the old field gets no more characters.
  if (GameObject* go = selected_.get())
    if (auto* field = go->GetComponent<InputField>(); field && field->isFocused())
      field->ProcessTyping(input);
}

void EventSystem::ProcessTouch(World&, const Touch& touch) {
  PointerState& state = pointers_[touch.fingerId];
  PointerEventData& data = state.data;
  data.pointerId = touch.fingerId;
  data.delta = touch.deltaPosition;
  switch (touch.phase) {
    case TouchPhase::Began:
      Press(state, touch.position);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!state.active) Press(state, touch.position);  // a finger we missed going down
      data.position = touch.position;
      // A finger that stays still keeps the pointerEnter of its last ray cast.
      if (touch.phase == TouchPhase::Moved) data.pointerEnter = RaycastTop(touch.position);
      Drag(state);
      break;
    case TouchPhase::Ended:
      if (state.active) Release(state, touch.position, true);
      state.active = false;
      break;
    case TouchPhase::Canceled:
      // A cancelled touch still sends pointer-up and end-drag, so handlers can leave their pressed
      // state, but no click.
      if (state.active) Release(state, touch.position, false);
      state.active = false;
      break;
  }
}

void EventSystem::Press(PointerState& state, Vector2 position) {
  PointerEventData& data = state.data;
  data.position = position;
  data.pressPosition = position;
  data.delta = {0, 0};
  data.dragging = false;
  state.active = true;
  GameObject* hit = RaycastTop(position);
  Ref<GameObject> hitRef(hit);
  data.pointerEnter = hit;
  data.rawPointerPress = hit;
  pressOverUI_[data.pointerId] = hit != nullptr;

  // Pressing anywhere else takes the selection (and the keyboard) away.
  if (selected_ && (!hit || !hit->transform().IsChildOf(&selected_->transform())))
    SetSelectedGameObject(nullptr);

  // Each kind is searched for separately from the hit object, so a button inside a scrolling list
  // can take the press while the list takes the drag.
  GameObject* down = FindUp<IPointerDownHandler>(hit);
  GameObject* click = FindUp<IPointerClickHandler>(hit);
  GameObject* drag = FindUp<IDragHandler>(hit);
  // The down handler has priority over the click handler. When they sit on different objects, say
  // a child with down inside a parent with click, the press belongs to the child and Release finds
  // no match for a click.
  state.press.Reset(down ? down : click);
  state.clickTarget.Reset(click);
  state.drag.Reset(drag);
  data.pointerPress = state.press.get();
  data.pointerDrag = drag;
  data.eligibleForClick = true;
  if (down)
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Drag(PointerState& state) {
  PointerEventData& data = state.data;
  GameObject* drag = state.drag.get();
  if (!drag) return;
  if (!data.dragging) {
    // With the default threshold of 10, a move of (6, 8) from the press has length 10 and starts
    // the drag; (5, 8), about 9.4, does not.
    if (glm::length(data.position - data.pressPosition) < pixelDragThreshold) return;
    data.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // A drag taken by another object (a scrolling parent) ends the press: no click.
    if (GameObject* press = state.press.get(); press && press != drag) {
      // Sent while pointerPress still names the object; clearing press afterwards keeps Release
      // from sending a second up.
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.eligibleForClick = false;
      state.press.Reset();
      data.pointerPress = nullptr;
    }
  }
  // Read again, since OnBeginDrag may have destroyed the object. The frame that crosses the
  // threshold can send both begin and drag.
  if (GameObject* d = state.drag.get(); d && data.delta != Vector2(0, 0))
    Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerState& state, Vector2 position, bool allowClick) {
  PointerEventData& data = state.data;
  data.position = position;
  GameObject* hit = RaycastTop(position);
  data.pointerEnter = hit;
  GameObject* press = state.press.get();
  if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // A click needs the release over the object that took the press.
  GameObject* clickNow = FindUp<IPointerClickHandler>(hit);
  // Press on one button and release on another gives a different clickNow, so neither is clicked.
  // The press is read again because an up handler may have destroyed it. A drag on the pressed
  // object itself leaves the click possible.
  if (allowClick && data.eligibleForClick && state.press && clickNow == state.press.get() &&
      clickNow == state.clickTarget.get())
    Execute<IPointerClickHandler>(clickNow,
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  // Comes after the click, with dragging still true in the data, and for cancelled touches too.
  if (data.dragging)
    if (GameObject* drag = state.drag.get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.dragging = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  state.press.Reset();
  state.drag.Reset();
  state.clickTarget.Reset();
}

}  // namespace engine::ui
