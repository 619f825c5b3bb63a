// The window build's browser: SDL's URL opener, which hands the address to
// the desktop's handler directly (no shell between).
#pragma once

#include "platform/services/browser.h"

namespace backend {

class SdlBrowser : public services::Browser {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace backend
