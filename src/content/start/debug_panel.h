// The tuning panel's screen ("UIDebug"): the mode button "ButtonConfigMode",
// pages of value buttons ("Value_" + the value's name) turned by
// "ButtonDebugPrev" and "ButtonDebugNext", the edit panel with "EditField",
// "ButtonEditOk" and "ButtonEditCancel", and "ButtonDebugClose".
#pragma once

namespace engine {
class GameObject;
}

namespace ember::content {

engine::GameObject* BuildDebugPanel(engine::GameObject* canvas);

}  // namespace ember::content
