// `ember-grill --remind`: shows the daily reminder kept in the data directory
// when it is due, for a player who runs it from a timer.
#pragma once

#include <filesystem>
#include <ostream>

namespace ember {

// 0 when shown or not due (a line on `out` says which), 1 when it could not be shown.
int ShowDueReminder(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace ember
