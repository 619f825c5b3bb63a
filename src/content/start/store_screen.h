// The store panel of the start screen, built as the object "Store" under the
// start canvas: its first child is the panel (hidden until opened) with the
// family tabs, nine slots, the page arrows, "ButtonUnlock" with its price and
// "ButtonWatchAds" with its reward.
#pragma once

namespace engine {
class GameObject;
}

namespace ember::content {

engine::GameObject* BuildStoreScreen(engine::GameObject* canvas);

}  // namespace ember::content
