/*
 * Splits comma-separated text into two parallel vectors: listKeys[i] holds a line's first cell and
 * ListData[i] the cells after it. CsvTable::parse loads a resource and passes its text to
 * parseText, then find looks a key up by linear search. A hook registered during static
 * initialization empties both static tables.
 */
#include "flow/csv_util.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/engine/resources.h"
#include "platform/engine/world.h"

namespace {

// True for an empty line too, since all_of holds on no characters. The unsigned char parameter
// keeps isspace from receiving a negative value.
bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

const int kResetHook = engine::World::AddResetHook([] {
  CsvUtil::Reset();
  CsvUtil2::Reset();
});

}  // namespace

std::optional<int> ReadCellInt(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  // from_chars accepts a leading '-' but not a '+', so the plus has to go first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects partly numeric cells: "12a" would otherwise read as 12.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool CsvTable::parse(std::string_view filename) {
  // A held table without lines does not count, so its resource is loaded again.
  if (!listKeys.empty() && currentFileName == filename) return true;
  auto text = engine::Resources::LoadText(filename);
  if (!text) return false;
  parseText(*text);
  currentFileName = std::string(filename);
  return true;
}

// The pointer leads into ListData, so it must not be used after the table is refilled or cleared.
const std::vector<std::string>* CsvTable::find(std::string_view key) const {
  auto it = std::find(listKeys.begin(), listKeys.end(), key);
  if (it == listKeys.end()) return nullptr;
  return &ListData[static_cast<size_t>(it - listKeys.begin())];
}

void CsvTable::parseText(std::string_view text) {
  ListData.clear();
  listKeys.clear();
  // Tables written on any platform: CR LF and lone CR both end a line.
  std::string normal;
  normal.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      normal.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      normal.push_back(text[i]);
    }
  }
  size_t start = 0;
  while (start <= normal.size()) {
    size_t end = normal.find('\n', start);
    if (end == std::string::npos) end = normal.size();
    std::string_view line(normal.data() + start, end - start);
    if (!IsBlank(line)) {
      std::vector<std::string> cells;
      size_t cellStart = 0;
      // "Level3,1,4," gives the key "Level3" and the values "1", "4" and "": a trailing comma adds
      // an empty cell.
      while (true) {
        size_t comma = line.find(',', cellStart);
        cells.emplace_back(line.substr(cellStart, comma == std::string_view::npos
                                                      ? std::string_view::npos
                                                      : comma - cellStart));
        if (comma == std::string_view::npos) break;
        cellStart = comma + 1;
      }
      listKeys.push_back(std::move(cells.front()));
      cells.erase(cells.begin());
      ListData.push_back(std::move(cells));
    }
    start = end + 1;
  }
}

void CsvTable::Clear() {
  ListData.clear();
  listKeys.clear();
  currentFileName.clear();
}
