/*
 * Checks an address and passes it to the installed browser. OpenWebPage refuses empty or malformed
 * addresses before Open is reached; until Set installs another, the logging browser answers false.
 */
#include "platform/services/browser.h"

#include "platform/engine/log.h"

namespace services {

namespace {

class LoggingBrowser : public Browser {
 public:
  bool Open(const std::string& url) override {
    engine::Debug::Log("no browser in this run; would open " + url);
    return false;
  }
};

LoggingBrowser loggingBrowser;
Browser* current = &loggingBrowser;

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://"))
    rest = url.substr(8);
  else if (url.starts_with("http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;
  // Unsigned, because a signed char would make UTF-8 bytes negative and fail them against the
  // space.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

bool OpenWebPage(std::string_view url, std::string_view what) {
  if (url.empty()) {
    engine::Debug::LogWarning(std::string(what) + ": no address is set");
    return false;
  }
  if (!IsWebAddress(url)) {
    engine::Debug::LogWarning(std::string(what) +
                              ": not an http(s) address, not opened: " + std::string(url));
    return false;
  }
  return BrowserService::Get().Open(std::string(url));
}

Browser& BrowserService::Get() {
  return *current;
}

void BrowserService::Set(Browser* browser) {
  current = browser ? browser : &loggingBrowser;
}

}  // namespace services
