#include "autoplay/bot_profile.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace autoplay {
namespace {

bool ReadProfile(const std::string& text, BotOptions& options, std::string& error) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    error = "a profile is a JSON object";
    return false;
  }
  std::string adverts = doc.value("adverts", "never");
  if (adverts == "never" || adverts == "always") {
    options.watchVipAdvert = options.watchResultAdvert = adverts == "always";
    options.advertShare = -1;
  } else if (adverts == "sometimes") {
    options.advertShare = std::clamp(doc.value("advert_share", 0.5f), 0.0f, 1.0f);
  } else {
    error = "adverts: expected never, sometimes or always, got '" + adverts + "'";
    return false;
  }
  std::string spending = doc.value("spending", "at once");
  if (spending == "saves") {
    options.spend = false;
  } else if (spending == "cheapest") {
    // One unlock a visit: the store's first lit page is its cheapest.
    options.spend = true;
    options.unlocksPerVisit = 1;
  } else if (spending == "at once") {
    options.spend = true;
    options.unlocksPerVisit = -1;
  } else {
    error = "spending: expected saves, cheapest or at once, got '" + spending + "'";
    return false;
  }
  nlohmann::json skill = doc.value("skill", nlohmann::json::object());
  if (!skill.is_object()) {
    error = "skill: expected an object";
    return false;
  }
  // Past these the bot would no longer finish a sweep; a value beyond is clamped.
  options.aimError = std::clamp(skill.value("aim_error", 0.0f), 0.0f, 3.5f);
  options.hesitation = std::clamp(skill.value("hesitation", 0), 0, 60);
  options.missedMoves = std::clamp(skill.value("missed_sweeps", 0.0f), 0.0f, 0.5f);
  // A rest always ends and a lift always comes: these cost stars and time,
  // and at their bounds the grill phase still ends well within the watchdog.
  options.lingering = std::clamp(skill.value("lingering", 0.0f), 0.0f, 0.02f);
  options.lingerFrames = std::clamp(skill.value("linger_frames", 0), 0, 120);
  options.seasoningSpread = std::clamp(skill.value("seasoning_spread", 0.0f), 0.0f, 0.3f);
  options.miscount = std::clamp(skill.value("miscount", 0.0f), 0.0f, 0.5f);
  return true;
}

}  // namespace

bool ParseBotProfile(const std::string& text, BotOptions& options, std::string& error) {
  try {
    return ReadProfile(text, options, error);
  } catch (const nlohmann::json::exception& e) {
    // A field of the wrong type.
    error = e.what();
    return false;
  }
}

bool LoadBotProfile(const std::string& file, BotOptions& options, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read bot profile " + file;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!ParseBotProfile(text.str(), options, error)) {
    error = file + ": " + error;
    return false;
  }
  return true;
}

}  // namespace autoplay
