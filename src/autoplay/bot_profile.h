// A kind of player as data: a small JSON document (assets/profiles/) saying
// whether they watch adverts, how they spend and how well they aim, read into
// the bot's options.
//
//   {"adverts": "never" | "sometimes" | "always", "advert_share": 0.5,
//    "spending": "saves" | "cheapest" | "at once",
//    "skill": {"aim_error": 3, "hesitation": 8, "missed_sweeps": 0.2,
//              "lingering": 0.01, "linger_frames": 80, "seasoning_spread": 0.1,
//              "miscount": 0.2}}
#pragma once

#include <string>

#include "autoplay/bot.h"

namespace autoplay {

// Reads the document into the options (adverts, spending, skill); false with
// one line in `error` when the file cannot be read or a field is wrong.
bool LoadBotProfile(const std::string& file, BotOptions& options, std::string& error);
// The same from the document's text.
bool ParseBotProfile(const std::string& text, BotOptions& options, std::string& error);

}  // namespace autoplay
