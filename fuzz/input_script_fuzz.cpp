// The input script reader (--script FILE).
#include "autoplay/input_script.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  autoplay::ScriptError error;
  auto actions = autoplay::ParseInputScript(AsText(data, size), error);
  // A refused script must name the line at fault, counted from 1, so 0 or less is a failure.
  if (!actions && error.line <= 0) __builtin_trap();
  if (!actions) error.Describe();
  return 0;
}
