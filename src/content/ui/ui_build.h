// Small builders for screen elements: rectangles, pictures, bars and captions
// laid out by anchors in canvas units.
#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/ui/ui.h"

namespace ember::content {

// An element anchored at a point of its parent (0..1 each), at an offset, of a size.
engine::GameObject* UiRect(engine::GameObject* parent, const std::string& name,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
// An element stretched over its whole parent.
engine::GameObject* UiFill(engine::GameObject* parent, const std::string& name);
engine::ui::Image* UiImage(engine::GameObject* parent, const std::string& name,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color color, const std::string& sprite = "");
engine::ui::Text* UiText(engine::GameObject* parent, const std::string& name,
                         engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                         const std::string& text, int fontSize,
                         engine::Color color = engine::Color::White());
// A root canvas drawn over the scene, scaled from a 1080 × 1920 reference.
engine::GameObject* UiCanvas(engine::GameObject* parent, const std::string& name, int sortingOrder);

}  // namespace ember::content
