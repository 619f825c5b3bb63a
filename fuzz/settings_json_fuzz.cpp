// The build's settings (assets/settings.json), which a packager or a player may
// edit: any text must read as settings whose every number is inside its range.
#include <cmath>

#include "fuzz_target.h"
#include "platform/engine/log.h"
#include "services/service_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Debug::SetConsoleEnabled(false), true);
  (void)quiet;
  ServiceSettings settings;
  std::string error;
  ServiceSettings::Parse(std::string(AsText(data, size)), settings, error);
  if (!ServiceSettings::InRange(settings)) __builtin_trap();
  return 0;
}
