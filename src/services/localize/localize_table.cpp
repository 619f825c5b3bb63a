#include "services/localize/localize_table.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"

namespace ember::Emberhall::Util {

namespace {

std::optional<LocalizeTable> loaded;
const int kResetHook = engine::World::AddResetHook([] { loaded.reset(); });

}  // namespace

namespace {

// One field of a record from `at`: a quoted field (RFC 4180: "" is a quote,
// commas and line breaks are text) or, unquoted, up to the next comma; the
// last field of an unquoted line is the rest of the line, commas and all, as
// the table has always been read. False when a quote is never closed or text
// follows a closing quote.
bool ReadField(std::string_view text, size_t& at, bool last, std::string& field,
               bool& endOfRecord) {
  field.clear();
  while (at < text.size() && text[at] == ' ') ++at;
  if (at < text.size() && text[at] == '"') {
    for (++at;; ++at) {
      if (at >= text.size()) return false;
      if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
        continue;  // a line break inside the text is kept as '\n' alone
      } else if (text[at] != '"') {
        field += text[at];
      } else if (at + 1 < text.size() && text[at + 1] == '"') {
        field += '"';
        ++at;
      } else {
        ++at;
        break;
      }
    }
    while (at < text.size() && (text[at] == ' ' || text[at] == '\r')) ++at;
    endOfRecord = at >= text.size() || text[at] == '\n';
    if (!endOfRecord && text[at] != ',') return false;
    ++at;  // the comma or the line break
    return true;
  }
  size_t lineEnd = std::min(text.find('\n', at), text.size());
  size_t end = last ? lineEnd : std::min(text.find(',', at), lineEnd);
  field = std::string(engine::TrimSpace(text.substr(at, end - at)));
  endOfRecord = end == lineEnd;
  at = end + 1;
  return true;
}

}  // namespace

LocalizeTable LocalizeTable::Parse(std::string_view text, int* damaged) {
  LocalizeTable table;
  int bad = 0;
  bool header = true;
  size_t at = 0;
  while (at < text.size()) {
    size_t lineEnd = std::min(text.find('\n', at), text.size());
    if (engine::TrimSpace(text.substr(at, lineEnd - at)).empty()) {
      at = lineEnd + 1;
      continue;
    }
    // Key, language and text; a record stops early at the end of its line.
    std::string cells[3];
    int count = 0;
    bool ok = true, endOfRecord = false;
    for (; count < 3 && !endOfRecord && ok; ++count)
      ok = ReadField(text, at, count == 2, cells[count], endOfRecord);
    if (!ok) {
      // An unclosed quote or text after one: skip the rest of this line.
      ++bad;
      at = lineEnd + 1;
      continue;
    }
    if (!endOfRecord) at = std::min(text.find('\n', at - 1), text.size()) + 1;
    if (header) {
      header = false;
      if (cells[0] == "Key") continue;
    }
    SystemLanguage language = count == 3 ? LanguageFromName(cells[1]) : SystemLanguage::Unknown;
    if (language == SystemLanguage::Unknown || cells[2].empty() || cells[0].empty()) {
      ++bad;
      continue;
    }
    table.rows_.push_back({cells[0], language, cells[2]});
  }
  if (damaged) *damaged = bad;
  return table;
}

const LocalizeTable& LocalizeTable::Get() {
  if (loaded) return *loaded;
  std::optional<std::string> text = engine::Resources::LoadText(kResource);
  int damaged = 0;
  // A missing resource is stored as an empty table, so `loaded` is set either way and neither the
  // load nor the warning is repeated at each call.
  loaded = text ? Parse(*text, &damaged) : LocalizeTable();
  if (!text)
    engine::Debug::LogWarning("LocalizeTexts: no text table; captions show their built-in English");
  else if (damaged > 0)
    engine::Debug::LogWarning(
        engine::Str("LocalizeTexts: ", damaged, " unreadable line(s) skipped"));
  return *loaded;
}

std::vector<LocalizeDataPtr> LocalizeTable::Entries(std::string_view key,
                                                    std::string_view fallbackText,
                                                    SystemLanguage fallbackLanguage) const {
  std::vector<LocalizeDataPtr> out;
  bool hasFallback = false;
  for (const Row& row : rows_) {
    if (row.key != key) continue;
    auto entry = std::make_shared<LocalizeDataBase>();
    entry->language = row.language;
    entry->uiText = row.text;
    hasFallback = hasFallback || row.language == fallbackLanguage;
    out.push_back(std::move(entry));
  }
  // The built-in text goes last and only when no row has the fallback language, so the list is
  // never empty and table rows are not doubled.
  if (!hasFallback) {
    auto entry = std::make_shared<LocalizeDataBase>();
    entry->language = fallbackLanguage;
    entry->uiText = std::string(fallbackText);
    out.push_back(std::move(entry));
  }
  return out;
}

std::string LocalizeTable::Text(std::string_view key, std::string_view fallbackText,
                                SystemLanguage language) const {
  // The same choice as LocalizeBase: the first row of the language, else of English.
  const Row* english = nullptr;
  for (const Row& row : rows_) {
    if (row.key != key) continue;
    // A row in the wanted language ends the search at once; an English row is only remembered,
    // since a better one may still follow.
    if (row.language == language) return row.text;
    if (!english && row.language == SystemLanguage::English) english = &row;
  }
  return english ? english->text : std::string(fallbackText);
}

std::string_view LocalizeTable::KeyOfEnglish(std::string_view english) const {
  // When two keys share the same English text, the earlier one answers for both. The view points
  // into this table's rows.
  for (const Row& row : rows_)
    if (row.language == SystemLanguage::English && row.text == english) return row.key;
  return {};
}

bool LocalizeTable::HasLanguage(SystemLanguage language) const {
  for (const Row& row : rows_)
    if (row.language == language) return true;
  return false;
}

std::string Text(std::string_view key, std::string_view fallbackText) {
  return LocalizeTable::Get().Text(key, fallbackText, LocalizeSetting::Language());
}

namespace {
// "{n}", the place of the n-th number in a caption's form.
std::string Mark(size_t n) {
  std::string mark(1, '{');
  mark += std::to_string(n);
  mark += '}';
  return mark;
}
}  // namespace

std::string Translate(std::string_view english) {
  SystemLanguage language = LocalizeSetting::Language();
  // English returns before the table is touched, so an English game does not load it from here.
  if (language == SystemLanguage::English || english.empty()) return std::string(english);
  const LocalizeTable& table = LocalizeTable::Get();
  // The exact caption is tried first, so a row for "LEVEL 1" itself takes precedence over the form
  // "LEVEL {0}".
  if (std::string_view key = table.KeyOfEnglish(english); !key.empty())
    return table.Text(key, english, language);
  // A caption with numbers ("LEVEL 12") is found by its form ("LEVEL {0}").
  std::string form;
  std::vector<std::string> numbers;
  // Each run of digits becomes one mark: "STAGE 3 OF 10" gives the form "STAGE {0} OF {1}" with
  // "3" and "10" set aside. They are kept as text, so leading zeros survive.
  for (size_t i = 0; i < english.size();) {
    if (english[i] < '0' || english[i] > '9') {
      form += english[i++];
      continue;
    }
    size_t end = i;
    while (end < english.size() && english[end] >= '0' && english[end] <= '9') ++end;
    form += Mark(numbers.size());
    numbers.emplace_back(english.substr(i, end - i));
    i = end;
  }
  std::string_view key = numbers.empty() ? std::string_view() : table.KeyOfEnglish(form);
  if (key.empty()) return std::string(english);
  std::string out = table.Text(key, form, language);
  // Marks are looked up by number, not position, so a translation may put "{1}" before "{0}". A
  // mark the translation lacks is skipped and its number left out.
  for (size_t n = 0; n < numbers.size(); ++n) {
    std::string mark = Mark(n);
    if (size_t at = out.find(mark); at != std::string::npos)
      out.replace(at, mark.size(), numbers[n]);
  }
  return out;
}

}  // namespace ember::Emberhall::Util
