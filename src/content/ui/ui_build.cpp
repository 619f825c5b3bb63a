/*
 * Creates screen elements straight on GameObject and RectTransform, placed by anchors. UiImage and
 * UiText start from UiRect and add their graphic to it, while UiFill and UiCanvas make their own
 * objects. Nothing here opens a world build, so a caller that needs fields set before components
 * wake has to do so itself.
 */
#include "content/ui/ui_build.h"

#include "content/sprites/sprite_names.h"
#include "content/sprites/ui_sprites.h"
#include "progression/canvas_resolution.h"

namespace ember::content {

using engine::GameObject;
using engine::Vector2;

GameObject* UiRect(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                   Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::ui::RectTransform>();
  // With both anchors at one point the parent's size adds nothing, so the size delta set below is
  // the element's real size.
  rect->SetAnchors(anchor, anchor);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return go;
}

GameObject* UiFill(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::ui::RectTransform>();
  rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  // The anchors span the parent, and the delta is added to that span: zero means exactly the
  // parent's size, also after it is resized.
  rect->SetSizeDelta(Vector2(0, 0));
  return go;
}

engine::ui::Image* UiImage(GameObject* parent, const std::string& name, Vector2 anchor,
                           Vector2 position, Vector2 size, engine::Color color,
                           const std::string& sprite) {
  // Done at each call so that the lookup below works whichever element is built first.
  RegisterUISprites();
  GameObject* go = UiRect(parent, name, anchor, position, size);
  auto* image = go->AddComponent<engine::ui::Image>();
  image->color = color;
  // A plain rectangle is the white sprite tinted, so every picture has one.
  image->sprite = engine::Resources::GetSprite(sprite.empty() ? sprites::kWhite : sprite);
  // An unknown name is not fatal: the image stays without a sprite, and the border test below
  // checks for that.
  if (!image->sprite) engine::Debug::LogWarning(engine::Str("No sprite named ", sprite));
  // A sprite with borders is drawn in slices, so its corners keep their shape at any size.
  if (image->sprite && image->sprite->border != engine::Vector4(0))
    image->type = engine::ui::Image::Type::Sliced;
  return image;
}

engine::ui::Text* UiText(GameObject* parent, const std::string& name, Vector2 anchor,
                         Vector2 position, Vector2 size, const std::string& text, int fontSize,
                         engine::Color color) {
  GameObject* go = UiRect(parent, name, anchor, position, size);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->fontStyle = engine::ui::FontStyle::Bold;
  // Captions let the pointer through to whatever lies beneath them, such as the button they name.
  label->raycastTarget = false;
  return label;
}

GameObject* UiCanvas(GameObject* parent, const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<engine::ui::RectTransform>();
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
  // Templates made after the scene's CanvasResolution ran take the screen's shape at once.
  scaler->referenceResolution = CanvasResolution::ReferenceFor(
      engine::Screen::width(), engine::Screen::height(), Vector2(1080, 1920));
  // Zero matches the width alone: with a reference width of 1080, a screen 540 pixels wide is
  // drawn at scale 0.5 whatever its height.
  scaler->matchWidthOrHeight = 0;
  return go;
}

}  // namespace ember::content
