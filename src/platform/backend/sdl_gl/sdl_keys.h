// SDL key codes to engine key codes.
#pragma once

#include <SDL.h>

#include "platform/engine/input.h"

namespace engine {

// Keys without an entry give KeyCode::None, which HandleKey ignores.
inline KeyCode MapSdlKey(SDL_Keycode k) {
  // SDL's letter codes run without gaps, and the engine's must too: d is 3 past a, so it becomes
  // KeyCode::A + 3.
  if (k >= SDLK_a && k <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  // Covers the main digit row only; keypad digits have other SDL codes, outside this range, and
  // end as None.
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE:
    // The back key of Android devices acts as Escape.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LALT:
    // Left and right modifiers share one engine code, so the game can't tell the sides apart.
    case SDLK_RALT:
      return KeyCode::LeftAlt;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return KeyCode::LeftShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KeyCode::LeftControl;
    case SDLK_F1:
      return KeyCode::F1;
    case SDLK_F2:
      return KeyCode::F2;
    case SDLK_F3:
      return KeyCode::F3;
    case SDLK_F11:
      return KeyCode::F11;
    default:
      return KeyCode::None;
  }
}

}  // namespace engine
