// Checks a remote-configuration document the way the game takes it, so that a
// publisher sees every refused value before pushing the document.
#pragma once

#include <filesystem>
#include <ostream>

// Writes one line per refused value (key, value and reason) and per key the
// game does not know, then a summary line. Answers 0 when the game would take
// every value, 1 when anything is refused, 2 when the file cannot be read.
int CheckRemoteConfigDocument(const std::filesystem::path& file, std::ostream& out,
                              std::ostream& err);
