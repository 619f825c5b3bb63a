/*
 * Makes the widgets of the game's screens in two layers. Picture, Fill and Label each create one
 * object with one graphic; the buttons, cards and captions are put together from Picture and
 * Label. Functions answer the component a caller is likely to go on with, and its gameObject() is
 * the parent for further parts. Children draw in the order they are made, so the order of calls
 * inside a widget decides what covers what.
 */
#include "content/ui/ui_kit.h"

#include "content/sprites/sprite_names.h"

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_layout.h"

namespace ember::content::ui_kit {

namespace Layout = engine::ui::Layout;

engine::ui::Image* Picture(GameObject* parent, std::string name, const char* sprite, Vector2 anchor,
                           Vector2 position, Vector2 size, Color color) {
  GameObject* go = Layout::CreateUIObject(std::move(name), parent);
  Layout::Place(Layout::Require(go), anchor, position, size);
  auto* image = go->AddComponent<engine::ui::Image>();
  // A null name means no sprite, and a name that finds none ends the same way without a warning;
  // the border test allows for both.
  image->sprite = sprite ? engine::Resources::GetSprite(sprite) : nullptr;
  if (image->sprite && image->sprite->border != engine::Vector4(0))
    image->type = engine::ui::Image::Type::Sliced;
  image->color = color;
  return image;
}

// Unlike Picture this does not switch to slices, so a bordered sprite would be stretched whole,
// corners included.
engine::ui::Image* Fill(GameObject* parent, std::string name, const char* sprite, Color color) {
  GameObject* go = Layout::CreateUIObject(std::move(name), parent);
  Layout::Stretch(Layout::Require(go));
  auto* image = go->AddComponent<engine::ui::Image>();
  image->sprite = sprite ? engine::Resources::GetSprite(sprite) : nullptr;
  image->color = color;
  return image;
}

engine::ui::Text* Label(GameObject* parent, std::string name, std::string text, int size,
                        Vector2 anchor, Vector2 position, Vector2 box, Color color, bool outline) {
  GameObject* go = Layout::CreateUIObject(std::move(name), parent);
  Layout::Place(Layout::Require(go), anchor, position, box);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->fontStyle = engine::ui::FontStyle::Bold;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  // A line too long for its box runs past the sides instead of wrapping.
  label->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
  label->color = color;
  label->raycastTarget = false;
  if (outline) {
    auto* edge = go->AddComponent<engine::ui::Outline>();
    edge->effectColor = Color::Bytes(60, 40, 30, 200);
    // The edge is shifted 3 units right and 3 down.
    edge->effectDistance = {3, -3};
  }
  return label;
}

engine::ui::Button* ButtonWithLabel(GameObject* parent, std::string name, const char* sprite,
                                    Vector2 anchor, Vector2 position, Vector2 size,
                                    std::string label, int labelSize,
                                    std::function<void()> onClick) {
  engine::ui::Image* image = Picture(parent, std::move(name), sprite, anchor, position, size);
  GameObject* go = image->gameObject();
  auto* button = go->AddComponent<engine::ui::Button>();
  // The button tints this image for its states, which is what DimGentlyWhenDisabled relies on;
  // icons and labels on top are separate graphics.
  button->targetGraphic = image;
  // An empty function would throw when called, so it is not added, and the button simply does
  // nothing.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // RetryButton and WatchAdsButton leave by this way to lay out their own contents. Otherwise the
  // label gets 20 units of margin on each side: the 420 wide "ButtonClaim" leaves 380 for its
  // caption.
  if (label.empty()) return button;
  // A longer caption (another language) shrinks to fit instead of running off the button.
  ShrinkToFit(
      Label(go, "Label", std::move(label), labelSize, {0.5f, 0.5f}, {0, 6}, {size.x - 40, size.y}),
      labelSize);
  return button;
}

engine::ui::Text* ShrinkToFit(engine::ui::Text* text, int size) {
  text->resizeTextForBestFit = true;
  // Integer halving: size 64 may shrink to 32, and an odd 69 to 34.
  text->resizeTextMinSize = size / 2;
  text->resizeTextMaxSize = size;
  return text;
}

GameObject* SuccessCaption(GameObject* parent, std::string name, std::string title) {
  GameObject* result = engine::ui::Layout::CreateUIObject(std::move(name), parent);
  engine::ui::Layout::Stretch(engine::ui::Layout::Require(result));
  // Made first so that the rays lie behind the badge and the ribbon.
  Picture(result, "Shine", sprites::kShine, {0.5f, 0.5f}, {0, 120}, {900, 900},
          Color(1, 0.95f, 0.7f, 0.85f))
      ->raycastTarget = false;
  auto* badge =
      Picture(result, "CheckBadge", sprites::kButtonGreen, {0.5f, 0.5f}, {0, 170}, {260, 260});
  badge->raycastTarget = false;
  Picture(badge->gameObject(), "Check", sprites::kIconCheck, {0.5f, 0.5f}, {0, 8}, {190, 190})
      ->raycastTarget = false;
  auto* ribbon = Picture(result, "Ribbon", sprites::kRibbon, {0.5f, 0.5f}, {0, -60}, {860, 170});
  ribbon->raycastTarget = false;
  ShrinkToFit(
      Label(ribbon->gameObject(), "Title", std::move(title), 70, {0.5f, 0.5f}, {0, 14}, {800, 130}),
      70);
  // Switched off once complete; the caller shows it by activating the answered object.
  result->SetActive(false);
  return result;
}

engine::ui::Button* RetryButton(GameObject* parent, Vector2 position,
                                std::function<void()> onClick) {
  // The empty caption makes ButtonWithLabel skip its own centred label, leaving room for an icon
  // beside the text.
  auto* retry = ButtonWithLabel(parent, "ButtonRetry", sprites::kButtonOrange, {0.5f, 0.5f},
                                position, {520, 170}, "", 0, std::move(onClick));
  Picture(retry->gameObject(), "Icon", sprites::kIconRetry, {0.5f, 0.5f}, {-160, 6}, {100, 100})
      ->raycastTarget = false;
  // The icon covers -210 to -110 from the button's middle and this box -110 to 190, so the two
  // meet without overlapping.
  Label(retry->gameObject(), "Label", "RETRY", 72, {0.5f, 0.5f}, {40, 6}, {300, 140});
  return retry;
}

engine::ui::Text* RewardCard(GameObject* parent, Vector2 position, Vector2 size) {
  auto* card = Picture(parent, "RewardCard", sprites::kPanelCream, {0.5f, 0.5f}, position, size);
  GameObject* cardGo = card->gameObject();
  // Centred on the card's top edge, so half of its 150 units, 75, stands above the card; a caller
  // has to leave that room.
  auto* ribbon = Picture(cardGo, "Ribbon", sprites::kRibbon, {0.5f, 1}, {0, 0}, {700, 150});
  Label(ribbon->gameObject(), "Title", "YOUR REWARD", 64, {0.5f, 0.5f}, {0, 14}, {680, 120});
  // The coin and the amount sit a little below the card's middle, under the ribbon.
  Picture(cardGo, "RewardCoin", sprites::kCoin, {0.5f, 0.5f}, {-110, -35}, {185, 185})
      ->raycastTarget = false;
  // Must stay a direct child of the card, since BuildResultScreen finds the card as this text's
  // parent. The order ribbon, coin, amount matters there too, for it slips the shine in at index
  // 1.
  return Label(cardGo, "TextCoinReward", "20", 130, {0.5f, 0.5f}, {90, -35}, {300, 180},
               Color::Bytes(255, 190, 40));
}

engine::ui::Button* WatchAdsButton(GameObject* parent, Vector2 position,
                                   std::function<void()> onClick) {
  auto* ads = ButtonWithLabel(parent, "ButtonWatchAds", sprites::kButtonPurple, {0.5f, 0.5f},
                              position, {640, 200}, "", 0, std::move(onClick));
  // The icon ends 140 units left of the middle; what a caller adds fits to the right of that.
  Picture(ads->gameObject(), "Image", sprites::kIconAd, {0.5f, 0.5f}, {-200, 6}, {120, 120})
      ->raycastTarget = false;
  DimGentlyWhenDisabled(ads);
  return ads;
}

engine::ui::Button* ClaimButton(GameObject* parent, Vector2 position,
                                std::function<void()> onClick) {
  auto* claim = ButtonWithLabel(parent, "ButtonClaim", sprites::kButtonGreen, {0.5f, 0.5f},
                                position, {420, 170}, "CLAIM", 64, std::move(onClick));
  DimGentlyWhenDisabled(claim);
  return claim;
}

void DimGentlyWhenDisabled(engine::ui::Button* button) {
  // About 84% brightness and 92% opacity, applied while the button is disabled; the other states
  // keep their colours.
  button->colors.disabledColor = Color::Bytes(215, 215, 215, 235);
}

engine::ui::Image* TryAgainCard(GameObject* parent, Vector2 position, std::string text) {
  auto* card = Picture(parent, "TryAgainCard", sprites::kPanel, {0.5f, 0.5f}, position, {760, 380});
  // The result screen hangs this card under the retry button, where a tap caught by the card could
  // count as a press of that button.
  card->raycastTarget = false;
  Picture(card->gameObject(), "Emotion", sprites::kEmotionBad, {0.5f, 0.5f}, {0, 60}, {160, 160})
      ->raycastTarget = false;
  Label(card->gameObject(), "Text", std::move(text), 56, {0.5f, 0.5f}, {0, -100}, {700, 100},
        Color::Bytes(90, 60, 50), false);
  return card;
}

}  // namespace ember::content::ui_kit
