// Checks a remote-configuration document the way the game takes it, so that a
// publisher sees every refused value, and what each player would get, before
// pushing the document.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

// Writes the document's version, groups and conditions (and each condition
// the game cannot read), one line per refused value (key, value and reason)
// and per key the game does not know, a summary line, then the value every
// parameter resolves to for the seed property given, or a table for each
// seed property 1 to 12 without one. Answers 0 when the game would take
// every value and read every condition, 1 when anything is refused or
// unreadable, 2 when the file cannot be read.
int CheckRemoteConfigDocument(const std::filesystem::path& file, std::optional<int> seedProperty,
                              std::ostream& out, std::ostream& err);
