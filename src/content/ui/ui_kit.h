// Small helpers for building the game's screens in code: pictures, labels and
// buttons placed by anchor and position in canvas units (1080 × 1920 reference).
#pragma once

#include <functional>
#include <string>

#include "platform/engine/engine.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace ember::content::ui_kit {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The anchor and pivot at a rectangle's middle, the one most widgets use.
inline constexpr Vector2 kCentre{0.5f, 0.5f};

// A button action calling a member of `target`, and nothing once it is gone.
template <typename T, typename F>
std::function<void()> Bind(T* target, F f) {
  engine::Ref<T> ref(target);
  return [ref, f] {
    if (ref) (ref.get()->*f)();
  };
}

// A picture from a registered sprite (sliced when the sprite has borders).
engine::ui::Image* Picture(GameObject* parent, std::string name, const char* sprite, Vector2 anchor,
                           Vector2 position, Vector2 size, Color color = Color::White());
// A picture filling its parent.
engine::ui::Image* Fill(GameObject* parent, std::string name, const char* sprite, Color color);
// A centred label; white with a dark outline unless told otherwise.
engine::ui::Text* Label(GameObject* parent, std::string name, std::string text, int size,
                        Vector2 anchor, Vector2 position, Vector2 box, Color color = Color::White(),
                        bool outline = true);
// Lets a label shrink down to half its size when its words (in another
// language, say) would run out of its box.
engine::ui::Text* ShrinkToFit(engine::ui::Text* text, int size);
// A rounded button with a label (empty: none) calling `onClick`.
engine::ui::Button* ButtonWithLabel(GameObject* parent, std::string name, const char* sprite,
                                    Vector2 anchor, Vector2 position, Vector2 size,
                                    std::string label, int labelSize,
                                    std::function<void()> onClick);
// A success moment over the screen (hidden until shown): rays, a green badge
// with a check mark and a ribbon with `title`; it never takes the pointer.
GameObject* SuccessCaption(GameObject* parent, std::string name, std::string title);
// The orange "ButtonRetry" with its icon and label, centred at `position`.
engine::ui::Button* RetryButton(GameObject* parent, Vector2 position,
                                std::function<void()> onClick);

// The pieces every reward screen shares (the level's result, each mini-game's
// result panel), so that they look and behave alike:
// the cream "RewardCard" under the "YOUR REWARD" ribbon with the coin
// "RewardCoin"; answers the gold amount "TextCoinReward" beside it.
engine::ui::Text* RewardCard(GameObject* parent, Vector2 position, Vector2 size);
// The purple "ButtonWatchAds" with the advert icon "Image" on its left; the
// caller adds what the advert gives.
engine::ui::Button* WatchAdsButton(GameObject* parent, Vector2 position,
                                   std::function<void()> onClick);
// The green "ButtonClaim", centred at `position`.
engine::ui::Button* ClaimButton(GameObject* parent, Vector2 position,
                                std::function<void()> onClick);
// Once the reward is paid its buttons are disabled: they dim a little but stay
// legible while the coins fly.
void DimGentlyWhenDisabled(engine::ui::Button* button);
// The "TryAgainCard" of a poor result: a sad face over `text`; never takes the pointer.
engine::ui::Image* TryAgainCard(GameObject* parent, Vector2 position, std::string text);

}  // namespace ember::content::ui_kit
