// CSV text tables: a line is a key cell followed by value cells (no quoting,
// no trimming). `CsvUtil` and `CsvUtil2` each hold one table at a time, so a
// scene that reads its own table through CsvUtil2 does not evict CsvUtil's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A cell as a whole number: blanks around it and a leading '+' are allowed;
// nothing when it does not read (or does not fit an int).
std::optional<int> ReadCellInt(std::string_view cell);

class CsvTable {
 public:
  // Makes the text resource `filename` the held table; true when it is held.
  // A missing resource answers false and leaves the held table as it was.
  bool parse(std::string_view filename);
  // The values of the first line whose key equals `key`, or null.
  const std::vector<std::string>* find(std::string_view key) const;
  int getLevelCount() const { return static_cast<int>(listKeys.size()) - 1; }  // minus the header
  void parseText(std::string_view text);
  void Clear();

  std::vector<std::vector<std::string>> ListData;  // one per line, without the key cell
  std::vector<std::string> listKeys;               // the first cell of each line
  std::string currentFileName;                     // the resource held
};

// One static table per instantiation; both are cleared with each world.
template <int Slot>
class CsvUtilOf {
 public:
  static bool parse(std::string_view filename) { return table.parse(filename); }
  static const std::vector<std::string>* find(std::string_view key) { return table.find(key); }
  static int getLevelCount() { return table.getLevelCount(); }
  static void parseText(std::string_view text) { table.parseText(text); }
  static const std::vector<std::vector<std::string>>& ListData() { return table.ListData; }
  static const std::vector<std::string>& listKeys() { return table.listKeys; }
  static const std::string& currentFileName() { return table.currentFileName; }
  static const CsvTable& held() { return table; }
  static void Reset() { table.Clear(); }

 private:
  static inline CsvTable table;
};

using CsvUtil = CsvUtilOf<1>;
using CsvUtil2 = CsvUtilOf<2>;
