// The preferences store: typed values per key, kept in SQLite in the data
// directory. Every Set is visible at once; Save commits to disk.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefsStore {
 public:
  // Opens (or creates) the store file; an empty path makes a store in memory
  // only. A file that SQLite finds corrupt or not a database, or that fails the
  // integrity check, is moved aside with the time in its name, logged, and
  // replaced by an empty store: the game starts as a fresh install; so is a
  // database of another program. A file the disk will not let us open for
  // writing (full, read-only, an I/O error) is never moved: its values are read
  // where they can be, the run plays on from memory, says so once, and each
  // Save tries to open it again (only when everything it holds was read, so
  // nothing stored is overwritten by a default). A file locked by another
  // running game is left alone and this run keeps its values in memory.
  // `readOnly` (the data directory cannot be written): the stored values are
  // read, and every change stays in memory, without a word (the game says once
  // that nothing is kept).
  explicit PrefsStore(std::filesystem::path file, bool readOnly = false);
  ~PrefsStore();  // saves what is still unsaved, as a quitting game does
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A key of another type answers the fallback (GetInt on a string key).
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Commits everything set since the last save in one transaction; false (and
  // logged) when the disk refused it, in which case the next Save tries again.
  bool Save();
  // Between these, Save commits nothing; the outermost EndBatch commits every
  // change since in one transaction (use PrefsBatch rather than the pair).
  void BeginBatch();
  bool EndBatch();

  enum class Type { Int, Float, String };
  struct Entry {
    std::string key;
    Type type;
    std::string text;  // the value as text
    long long intValue = 0;
    double floatValue = 0;
  };
  std::vector<Entry> Entries() const;  // every key, sorted
  const std::filesystem::path& file() const;
  bool persistent() const;      // false when values live in memory only
  bool unsavedChanges() const;  // something was set or deleted since the last Save
  // Where a damaged file was moved at open; empty when none was.
  const std::filesystem::path& movedAside() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The store of the current world's data directory (opened on first use, held by
// the world so each world has its own; in memory when the world has no data
// directory).
namespace PlayerPrefs {
PrefsStore& Store();
// clang-format off
inline int GetInt(std::string_view k, int d = 0) { return Store().GetInt(k, d); }
inline float GetFloat(std::string_view k, float d = 0) { return Store().GetFloat(k, d); }
inline std::string GetString(std::string_view k, std::string_view d = "") {
  return Store().GetString(k, d);
}
inline void SetInt(std::string_view k, int v) { Store().SetInt(k, v); }
inline void SetFloat(std::string_view k, float v) { Store().SetFloat(k, v); }
inline void SetString(std::string_view k, std::string_view v) { Store().SetString(k, v); }
inline bool HasKey(std::string_view k) { return Store().HasKey(k); }
inline void DeleteKey(std::string_view k) { Store().DeleteKey(k); }
inline void DeleteAll() { Store().DeleteAll(); }
inline void Save() { Store().Save(); }
// clang-format on
}  // namespace PlayerPrefs

// The changes that belong together (coins taken and the item owned and
// selected; a level's reward and the next level) commit as one transaction
// when the outermost batch ends, so a game killed at any moment stores the
// state before them or after them, never half. Saves inside wait for it.
class PrefsBatch {
 public:
  explicit PrefsBatch(PrefsStore& store = PlayerPrefs::Store()) : store_(store) {
    store_.BeginBatch();
  }
  ~PrefsBatch() { store_.EndBatch(); }
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

 private:
  PrefsStore& store_;
};

}  // namespace engine
