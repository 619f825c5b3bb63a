/*
 * Maps languages to and from names, codes and locale tags through one table, picks a text's entry
 * for a language, and holds the game's current language. That language is read from the
 * environment at the first question and then kept, until SetLanguage replaces it or Reset has it
 * read again.
 */
#include "services/localize/localize.h"

#include <cstdlib>

#include "platform/engine/world.h"

namespace ember::Emberhall::Util {

namespace {

// The language chosen on one run must not leak into the next test's world.
const int kResetHook = engine::World::AddResetHook([] { LocalizeSetting::Reset(); });

struct Named {
  SystemLanguage language;
  std::string_view name;
  std::string_view code;  // ISO 639-1
};

// A language without a row here gets the name "Unknown" and an empty tag. "zh" stands on one row
// only, so the functions below tell the two Chinese forms apart themselves.
constexpr Named kLanguages[] = {
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
};

}  // namespace

SystemLanguage LanguageFromName(std::string_view name) {
  for (const Named& n : kLanguages)
    if (n.name == name) return n.language;
  return SystemLanguage::Unknown;
}

std::string_view LanguageName(SystemLanguage language) {
  for (const Named& n : kLanguages)
    if (n.language == language) return n.name;
  return "Unknown";
}

std::string_view LanguageTag(SystemLanguage language) {
  if (language == SystemLanguage::ChineseSimplified) return "zh-CN";
  if (language == SystemLanguage::ChineseTraditional) return "zh-TW";
  for (const Named& n : kLanguages)
    if (n.language == language) return n.code;
  return "";
}

SystemLanguage LanguageFromLocale(std::string_view tag) {
  // "de_DE.UTF-8" is cut to "de"; a tag without a separator is kept whole.
  std::string_view code = tag.substr(0, tag.find_first_of("_.@-"));
  if (code.empty() || code == "C" || code == "POSIX") return SystemLanguage::English;
  if (code == "zh") {
    // Taiwan, Hong Kong and Macau write the traditional characters.
    std::string_view region = tag.size() > 3 ? tag.substr(3, 2) : std::string_view();
    // "zh_TW.UTF-8" has the region "TW". In "zh-Hant" those two characters are "Ha", so the script
    // name is searched for as well.
    bool traditional = region == "TW" || region == "HK" || region == "MO" ||
                       tag.find("Hant") != std::string_view::npos;
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  for (const Named& n : kLanguages)
    if (!n.code.empty() && n.code == code) return n.language;
  return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromCode(std::string_view code) {
  // An empty or bare "C" code names no language here, while LanguageFromLocale would answer
  // English.
  if (code.empty() || code == "C" || code == "POSIX") return SystemLanguage::Unknown;
  // Names go first, as LanguageFromLocale compares codes only and would not know "German".
  if (SystemLanguage named = LanguageFromName(code); named != SystemLanguage::Unknown) return named;
  return LanguageFromLocale(code);
}

SystemLanguage SystemLanguageFromEnvironment() {
  // An empty variable is passed over like an unset one. The first with a value decides, even when
  // its language comes out Unknown.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return LanguageFromLocale(value);
  return SystemLanguage::English;
}

const LocalizeDataBase* LocalizeBase::GetLocalizeData(SystemLanguage language) const {
  // Two passes, so that a default entry early in the list cannot win over a later exact match. The
  // pointer returned is owned by `data`.
  for (const LocalizeDataPtr& entry : data)
    if (entry && entry->Language() == language) return entry.get();
  for (const LocalizeDataPtr& entry : data)
    if (entry && entry->Language() == defaultLanguage) return entry.get();
  return nullptr;
}

SystemLanguage LocalizeSetting::Language() {
  // A separate flag is needed because English and Unknown are both real answers, so no value of
  // language_ can mean "not asked yet".
  if (!known_) {
    language_ = SystemLanguageFromEnvironment();
    known_ = true;
  }
  return language_;
}

void LocalizeSetting::SetLanguage(SystemLanguage language) {
  language_ = language;
  known_ = true;
}

void LocalizeSetting::Reset() {
  known_ = false;
  language_ = SystemLanguage::English;
}

}  // namespace ember::Emberhall::Util
