// The pointer broadcaster of the kitchen mini-games: once a frame it reads the
// primary pointer and tells every listener the phase (None included) and,
// while the finger is down or moving, where it is on the screen.
#pragma once

#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/ui/ui_event.h"

namespace ember {

// Whether the current (or just lifted) touch began over a UI element: such a
// touch belongs to the panel or button under it and never reaches the play,
// in every mini-game, for as long as the finger stays down.
bool TouchStartedOverUI();

}  // namespace ember

namespace ember::MiniGame {

class TouchEvent : public engine::Component {
 public:
  enum class TouchInfo : int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
    None = 99,
  };

  bool isEditor = true;  // read the mouse instead of the touches (the desktop's finger)
  engine::ui::UIEvent<TouchInfo> OnTouchEvent;           // every frame, None included
  engine::ui::UIEvent<engine::Vector3> OnTouchPosition;  // screen point while Began or Moved

  void Update() override;

  engine::Vector3 GetMousePosition() const;
  TouchInfo TouchInput() const;   // the first touch's phase, None without a touch
  TouchInfo EditorInput() const;  // the mouse button: down, held, up this frame
  engine::Vector3 GetTouchPosition() const;
};

}  // namespace ember::MiniGame
