// The game's per-language texts, read from the text resource "LocalizeTexts":
// one line per entry, "key,language,text" (the text runs to the end of the
// line and may hold commas), the first line a header. The entries of a key
// keep the table's order, so the first line of a language is the one used.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/localize/localize.h"

namespace ember::Emberhall::Util {

class LocalizeTable {
 public:
  static constexpr std::string_view kResource = "LocalizeTexts";

  // Reads the table once per world; a missing or damaged table logs one
  // warning and leaves only the fallbacks the callers give.
  static const LocalizeTable& Get();
  // Parses a table's text; `damaged` counts lines that could not be read.
  static LocalizeTable Parse(std::string_view text, int* damaged = nullptr);

  // Every entry of the key, in table order; when the table has none of the
  // default language, `fallbackText` is added in it, so a caption never shows
  // a raw key or nothing.
  std::vector<LocalizeDataPtr> Entries(
      std::string_view key, std::string_view fallbackText,
      SystemLanguage fallbackLanguage = SystemLanguage::English) const;

  // The key's text in `language`, else in English, else `fallbackText`.
  std::string Text(std::string_view key, std::string_view fallbackText,
                   SystemLanguage language) const;
  // The key whose English text is exactly `english` (empty when none): screens
  // are built with their English captions, which name their entries.
  std::string_view KeyOfEnglish(std::string_view english) const;
  // Whether any line is in that language.
  bool HasLanguage(SystemLanguage language) const;

 private:
  struct Row {
    std::string key;
    SystemLanguage language;
    std::string text;
  };
  std::vector<Row> rows_;
};

// The current language's text of a key; never the raw key: a missing entry
// answers the English one, then `fallbackText`.
std::string Text(std::string_view key, std::string_view fallbackText);
// An English caption in the current language; a caption the table does not
// know (a number, a name) comes back as it is.
std::string Translate(std::string_view english);

}  // namespace ember::Emberhall::Util
