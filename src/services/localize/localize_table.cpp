#include "services/localize/localize_table.h"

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

LocalizeTable LocalizeTable::Parse(std::string_view text, int* damaged) {
  LocalizeTable table;
  int bad = 0;
  bool header = true;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = engine::TrimSpace(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    if (header) {
      header = false;
      if (line.starts_with("Key,")) continue;
    }
    size_t a = line.find(','), b = a == std::string_view::npos ? a : line.find(',', a + 1);
    SystemLanguage language = b == std::string_view::npos
                                  ? SystemLanguage::Unknown
                                  : LanguageFromName(engine::TrimSpace(line.substr(a + 1, b - a - 1)));
    std::string_view rest =
        b == std::string_view::npos ? std::string_view() : engine::TrimSpace(line.substr(b + 1));
    if (language == SystemLanguage::Unknown || rest.empty() || a == 0) {
      ++bad;
      continue;
    }
    table.rows_.push_back({std::string(engine::TrimSpace(line.substr(0, a))), language, std::string(rest)});
  }
  if (damaged) *damaged = bad;
  return table;
}

const LocalizeTable& LocalizeTable::Get() {
  if (loaded) return *loaded;
  std::optional<std::string> text = engine::Resources::LoadText(kResource);
  int damaged = 0;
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
    if (row.language == language) return row.text;
    if (!english && row.language == SystemLanguage::English) english = &row;
  }
  return english ? english->text : std::string(fallbackText);
}

std::string_view LocalizeTable::KeyOfEnglish(std::string_view english) const {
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
  if (language == SystemLanguage::English || english.empty()) return std::string(english);
  const LocalizeTable& table = LocalizeTable::Get();
  if (std::string_view key = table.KeyOfEnglish(english); !key.empty())
    return table.Text(key, english, language);
  // A caption with numbers ("LEVEL 12") is found by its form ("LEVEL {0}").
  std::string form;
  std::vector<std::string> numbers;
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
  for (size_t n = 0; n < numbers.size(); ++n) {
    std::string mark = Mark(n);
    if (size_t at = out.find(mark); at != std::string::npos)
      out.replace(at, mark.size(), numbers[n]);
  }
  return out;
}

}  // namespace ember::Emberhall::Util
