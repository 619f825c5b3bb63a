// The system's web browser, for the policy pages and the store page. Only
// http and https addresses are ever handed on, and never through a shell: the
// window backend opens them with SDL's URL opener; headless runs log them;
// tests install the recording browser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace services {

class Browser {
 public:
  virtual ~Browser() = default;
  // Opens a checked address; false when the system could not.
  virtual bool Open(const std::string& url) = 0;
};

// Keeps every address it is asked to open, for tests.
class RecordingBrowser : public Browser {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// An http(s) address with a host and no spaces or control characters.
bool IsWebAddress(std::string_view url);

// Opens `url` in the browser in use when it is a web address; anything else is
// refused with one log line. `what` names the page in that line.
bool OpenWebPage(std::string_view url, std::string_view what);

namespace BrowserService {
// The browser in use; one that only logs until something else is installed.
Browser& Get();
// Installs a browser (not owned; it must outlive its use); null restores the logging one.
void Set(Browser* browser);
}  // namespace BrowserService

}  // namespace services
