// Helpers for building UI in code and for finding where an element is on screen
// (tests and the bot tap objects by name through ScreenPointOf).
#pragma once

#include <optional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect.h"

namespace engine::ui {

class RectTransform;
class Canvas;

namespace Layout {
// An object with a RectTransform under `parent` (a UI element); anchors and pivot centred.
GameObject* CreateUIObject(std::string name, GameObject* parent);
// The object's RectTransform, added when missing.
RectTransform* Require(GameObject* go);
// An overlay canvas root with a scaler matching the given reference resolution.
GameObject* CreateCanvas(std::string name, Vector2 referenceResolution = {1080, 1920},
                         float matchWidthOrHeight = 0, int sortingOrder = 0);

// Fills the parent, inset by the offsets (left/bottom, right/top) in canvas units.
void Stretch(RectTransform* rt, Vector2 offsetMin = {0, 0}, Vector2 offsetMax = {0, 0});
// Anchors and pivot at one point of the parent, then places and sizes the element.
void Place(RectTransform* rt, Vector2 anchor, Vector2 anchoredPosition, Vector2 size,
           std::optional<Vector2> pivot = std::nullopt);

// The element's bounding rectangle on the screen in pixels (laid out first).
Rect ScreenRect(RectTransform* rt);
// Screen rect of an object's RectTransform; none when it has none.
std::optional<Rect> ScreenRectOf(GameObject* go);
// Where to tap an object: the centre of its UI rect, or its position seen by the
// main camera; none for an object with neither.
std::optional<Vector2> ScreenPointOf(GameObject* go);

// Lays out every canvas now (normally done each frame).
void Refresh();
}  // namespace Layout

}  // namespace engine::ui
