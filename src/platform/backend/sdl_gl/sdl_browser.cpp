#include "platform/backend/sdl_gl/sdl_browser.h"

#include <SDL.h>

#include "platform/engine/log.h"

namespace backend {

bool SdlBrowser::Open(const std::string& url) {
  // The address was checked by OpenWebPage; check again, this is the last door.
  if (!services::IsWebAddress(url)) return false;
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Debug::LogWarning("could not open " + url + " in the browser: " + SDL_GetError());
    return false;
  }
  engine::Debug::Log("opened " + url + " in the browser");
  return true;
}

}  // namespace backend
