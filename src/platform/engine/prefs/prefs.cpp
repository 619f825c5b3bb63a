#include "platform/engine/prefs/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>

#include "platform/engine/log.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"

namespace engine {
namespace {

// `type` says which one of i, f and s holds the value; the setters reset the other two.
struct Value {
  PrefsStore::Type type = PrefsStore::Type::Int;
  long long i = 0;
  double f = 0;
  std::string s;
};

// One reason an open failed: the SQLite code decides whether the file is to
// blame (moved aside) or something else holds it (left alone).
struct OpenError {
  // Stays SQLITE_OK until an attempt fails, which is how Open tells whether its second attempt
  // left an error to report.
  int code = SQLITE_OK;
  std::string message;
};

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

// "prefs.db" -> "prefs.broken-20261223-075612.db", so the kept copy still opens
// with its -wal beside it; a number is added when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  const std::string stem = file.stem().string() + ".broken-" + UtcStamp();
  const std::string ext = file.extension().string();
  std::filesystem::path candidate = file.parent_path() / (stem + ext);
  std::error_code ec;
  // The stamp counts whole seconds, so two moves within one second would clash; the second becomes
  // "prefs.broken-20261223-075612-2.db".
  for (int n = 2; std::filesystem::exists(candidate, ec) && n < 1000; ++n)
    candidate = file.parent_path() / (stem + "-" + std::to_string(n) + ext);
  return candidate;
}

// SQLite's reason on one line, short enough for a log line.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  // Cuts to 157 characters plus three dots, so the result is never longer than 160.
  if (text.size() > 160) text = text.substr(0, 157) + "...";
  return text;
}

bool IsLockError(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY.
  int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Only these say the file itself is bad. A full disk, a read-only folder or an
// I/O error says nothing about what the file holds, so it is never moved aside
// for one of those.
bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// "file:" + the path with the characters a URI gives meaning to escaped.
std::string FileUri(const std::filesystem::path& file, const char* query) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#')
      uri += Str("%", "0123456789ABCDEF"[(c >> 4) & 15], "0123456789ABCDEF"[c & 15]);
    else
      uri += c;
  }
  return uri + "?" + query;
}

// A test-only switch: with EMBER_TEST_KILL_AT_COMMIT=N in the environment each
// commit of any store in this process is counted on stderr ("prefs commit 3"),
// and the N-th kills the process just before it commits (0: never), so a test
// can stop the game between any two commits it makes.
void CountCommitForTests() {
  static const long long killAt = [] {
    const char* text = std::getenv("EMBER_TEST_KILL_AT_COMMIT");
    return text ? std::atoll(text) : -1LL;
  }();
  if (killAt < 0) return;
  static long long commits = 0;
  ++commits;
  std::fprintf(stderr, "prefs commit %lld\n", commits);
  std::fflush(stderr);
  if (commits == killAt) ::raise(SIGKILL);
}

}  // namespace

struct PrefsStore::Impl {
  std::filesystem::path file;
  std::filesystem::path movedAside;
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  // Gets read this map; the file is written only by Save. Keys set or deleted
  // since the last save are in `dirty`; `cleared` means DeleteAll came first.
  std::map<std::string, Value, std::less<>> values;
  std::set<std::string, std::less<>> dirty;
  bool cleared = false;
  bool saveFailing = false;  // logs once per run of failed saves, not every frame
  // The file could not be opened for writing (a full disk, say) but everything
  // it holds was read: changes are kept in `dirty` and each Save tries to open
  // it again.
  bool reopenLater = false;
  int batchDepth = 0;  // open PrefsBatch scopes; Save waits for the outermost

  ~Impl() { Close(); }

  // Can run more than once, as after a failed open and again in the destructor: finalizing a null
  // statement does nothing, and every pointer is nulled afterwards. Statements go before the
  // connection they belong to.
  void Close() {
    for (sqlite3_stmt** s : {&begin, &commit, &rollback, &upsert, &remove, &removeAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  bool Exec(const char* sql, OpenError& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    // The text is copied into `error` before sqlite3_free releases it.
    error = {sqlite3_extended_errcode(db), message ? message : sqlite3_errstr(rc)};
    sqlite3_free(message);
    return false;
  }

  bool Prepare(const char* sql, sqlite3_stmt** out, OpenError& error) {
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    if (rc == SQLITE_OK) return true;
    error = {sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    return false;
  }

  // Opens the file, checks it and reads every row (`load`; else the values in
  // memory stay as they are); on failure the connection is closed and, when
  // loading, `values` is empty.
  bool TryOpen(OpenError& error, bool load = true) {
    if (load) values.clear();
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      error = {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
      Close();
      return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 200);
    bool ok = CheckIntegrity(error) && CheckOurs(error) && Exec("PRAGMA journal_mode=WAL", error) &&
              Exec("PRAGMA synchronous=NORMAL", error) &&
              Exec(
                  "CREATE TABLE IF NOT EXISTS prefs("
                  "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                  error) &&
              Prepare("BEGIN IMMEDIATE", &begin, error) && Prepare("COMMIT", &commit, error) &&
              Prepare("ROLLBACK", &rollback, error) &&
              Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &upsert,
                      error) &&
              Prepare("DELETE FROM prefs WHERE key = ?1", &remove, error) &&
              Prepare("DELETE FROM prefs", &removeAll, error) && (!load || LoadRows(error));
    if (!ok) {
      Close();
      if (load) values.clear();
    }
    return ok;
  }

  // A database of another program is not ours to add a table to: besides
  // SQLite's own objects it may hold only the prefs table, with our columns.
  bool CheckOurs(OpenError& error) {
    sqlite3_stmt* objects = nullptr;
    // The underscore is escaped because LIKE would otherwise take it as a wildcard for any one
    // character.
    if (!Prepare("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                 &objects, error))
      return false;
    std::string foreign;
    while (sqlite3_step(objects) == SQLITE_ROW) {
      const char* name = reinterpret_cast<const char*>(sqlite3_column_text(objects, 0));
      if (name && std::string_view(name) != "prefs")
        foreign += (foreign.empty() ? "" : ", ") + std::string(name);
    }
    sqlite3_finalize(objects);
    sqlite3_stmt* columns = nullptr;
    if (foreign.empty() && Prepare("PRAGMA table_info(prefs)", &columns, error)) {
      std::string names;
      while (sqlite3_step(columns) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 1));
        names += std::string(name ? name : "") + ",";
      }
      sqlite3_finalize(columns);
      // An empty list means there is no prefs table yet, as in a new file, and passes. Otherwise
      // the names must match in this exact order, so a prefs table with an extra column counts as
      // foreign.
      if (!names.empty() && names != "key,type,value,") foreign = "prefs(" + names + ")";
    }
    if (foreign.empty()) return true;
    // Reported as SQLITE_NOTADB, which is not a lock error, so Open moves the file aside as it
    // does a damaged one.
    error = {SQLITE_NOTADB, OneLine("a database of another program (it holds " + foreign + ")")};
    return false;
  }

  // Reads the stored values without writing anything, for a run that cannot
  // write the file; nothing is kept open. True when every value the file holds
  // was read (or there is no file): only then may this run's changes be
  // written over it later.
  bool ReadWhatIsThere() {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return !ec;
    // The immutable form writes nothing at all (not even SQLite's side files)
    // but reads the main file alone, which is all there is only while the
    // journal is empty; commits still in the journal need a plain read-only
    // connection.
    auto journal = std::filesystem::file_size(file.string() + "-wal", ec);
    if (ec || journal == 0) return ReadRows(FileUri(file, "immutable=1"));
    return ReadRows(FileUri(file, "mode=ro"));
  }

  bool ReadRows(const std::string& uri) {
    OpenError error;
    values.clear();
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool ok = rc == SQLITE_OK && CheckOurs(error) && LoadRows(error);
    if (!ok) values.clear();
    Close();
    return ok;
  }

  bool CheckIntegrity(OpenError& error) {
    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check", &check, error)) return false;
    // One step is enough: a sound file yields the single row "ok", and a damaged one yields its
    // first problem in that row.
    int rc = sqlite3_step(check);
    bool ok = false;
    if (rc == SQLITE_ROW) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      ok = text && std::string_view(text) == "ok";
      // The statement itself succeeded, so SQLite has no error code to offer; SQLITE_CORRUPT is
      // set by hand to let Open treat the file as damaged.
      if (!ok) error = {SQLITE_CORRUPT, OneLine(text ? text : "integrity check failed")};
    } else {
      error = {sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    }
    sqlite3_finalize(check);
    return ok;
  }

  bool LoadRows(OpenError& error) {
    sqlite3_stmt* select = nullptr;
    if (!Prepare("SELECT key, type, value FROM prefs", &select, error)) return false;
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      // Keys are written as text; a key of another type (or with a NUL inside)
      // would read as the same text as one of ours and shadow it.
      if (sqlite3_column_type(select, 0) != SQLITE_TEXT) continue;
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      std::string_view key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
      int type = sqlite3_column_int(select, 1);
      if (!text || key.find('\0') != std::string_view::npos || type < 0 || type > 2)
        continue;  // a row this build does not know
      Value v;
      v.type = static_cast<Type>(type);
      if (v.type == Type::Int) {
        v.i = std::clamp<long long>(sqlite3_column_int64(select, 2), INT_MIN, INT_MAX);
      } else if (v.type == Type::Float) {
        v.f = sqlite3_column_double(select, 2);
      } else {
        const unsigned char* text = sqlite3_column_text(select, 2);
        int bytes = sqlite3_column_bytes(select, 2);
        v.s.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(bytes));
      }
      values[std::string(key)] = std::move(v);
    }
    if (rc != SQLITE_DONE) error = {sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
  }

  void Open() {
    std::error_code ec;
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
    OpenError error;
    if (TryOpen(error)) {
      if (sqlite3_db_readonly(db, "main") != 1) return;
      // SQLite opened it for reading only (a side file it cannot make, say):
      // everything is read, and each save tries a connection that can write.
      Close();
      reopenLater = true;
      Debug::LogWarning(Str("Preferences file '", file.string(),
                            "' cannot be written now (it opens read-only); this run plays on "
                            "from memory and tries again at each save"));
      return;
    }
    if (IsLockError(error.code)) {
      Debug::LogWarning(Str("Preferences file '", file.string(), "' is in use by another process (",
                            error.message, "); this run keeps its preferences in memory"));
      return;
    }
    if (!IsDamage(error.code)) {
      // The disk refuses, not the file: it stays as it is, and this run plays
      // on from what it holds.
      reopenLater = ReadWhatIsThere();
      Debug::LogWarning(
          reopenLater
              ? Str("Preferences file '", file.string(), "' cannot be written now (", error.message,
                    "); this run plays on from memory and tries again at each save")
              : Str("Preferences file '", file.string(), "' cannot be read now (", error.message,
                    "); this run keeps its preferences in memory and leaves the file as it is"));
      return;
    }
    const bool exists = std::filesystem::exists(file, ec);
    if (exists) {
      std::filesystem::path aside = AsideName(file);
      std::filesystem::rename(file, aside, ec);
      if (!ec) {
        // The journal files belong to the damaged file; a fresh database must
        // not pick them up.
        for (const char* suffix : {"-wal", "-shm"}) {
          std::filesystem::path side = file.string() + suffix;
          std::error_code sideEc;
          if (std::filesystem::exists(side, sideEc))
            std::filesystem::rename(side, aside.string() + suffix, sideEc);
        }
        movedAside = aside;
      }
    }
    OpenError retry;
    const bool reopened = (!exists || movedAside.empty() ? false : TryOpen(retry));
    if (reopened) {
      Debug::LogWarning(Str("Preferences file '", file.string(), "' could not be read (",
                            error.message, "); moved it to '", movedAside.string(),
                            "' and started with empty preferences"));
    } else {
      Debug::LogWarning(Str("Preferences file '", file.string(), "' could not be opened (",
                            error.message, retry.code ? "; then " + retry.message : "",
                            "); this run keeps its preferences in memory"));
    }
  }

  bool KeepsChanges() const { return db || reopenLater; }

  void Touch(std::string_view key) {
    if (KeepsChanges()) dirty.emplace(key);
  }

  // Opens the file again for a run that started without it; the values in
  // memory are this run's and are written by the save that follows. A file
  // that now reads as damaged is left for the next start to set aside.
  bool Reopen() {
    OpenError error;
    if (TryOpen(error, /*load=*/false)) {
      if (sqlite3_db_readonly(db, "main") == 1) {
        Close();
        return false;
      }
      reopenLater = false;
      return true;
    }
    if (IsDamage(error.code) || IsLockError(error.code)) reopenLater = false;
    return false;
  }

  // A key held with another type counts as absent: after SetInt("a", 3), GetFloat("a") returns its
  // fallback, although HasKey("a") is true.
  const Value* Find(std::string_view key, Type type) const {
    auto it = values.find(key);
    return it != values.end() && it->second.type == type ? &it->second : nullptr;
  }

  bool Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    // Reset at once so the prepared statement can run again and does not stay active into the
    // commit. The result was taken before.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  }

  bool WriteRow(const std::string& key) {
    auto it = values.find(key);
    // A dirty key that is no longer in the map was deleted, so its row goes. If the key was set
    // and deleted between two saves there is no row, and the DELETE still succeeds.
    if (it == values.end()) {
      sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      bool ok = Step(remove);
      sqlite3_clear_bindings(remove);
      return ok;
    }
    const Value& v = it->second;
    // SQLITE_STATIC makes SQLite use the string without copying it. Key and value outlive the
    // step, and clearing the bindings afterwards drops the pointers.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, static_cast<int>(v.type));
    if (v.type == Type::Int)
      sqlite3_bind_int64(upsert, 3, v.i);
    else if (v.type == Type::Float)
      sqlite3_bind_double(upsert, 3, v.f);
    else
      sqlite3_bind_text(upsert, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
    bool ok = Step(upsert);
    sqlite3_clear_bindings(upsert);
    return ok;
  }

  bool Save() {
    if (batchDepth > 0 || (dirty.empty() && !cleared)) return true;
    if (!db && !reopenLater) return true;
    if (!db && !Reopen()) {
      saveFailing = true;  // said at the open
      return false;
    }
    bool ok = Step(begin);
    if (ok && cleared) ok = Step(removeAll);
    for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) ok = WriteRow(*it);
    if (ok) CountCommitForTests();
    if (ok) ok = Step(commit);
    if (!ok) {
      std::string message = sqlite3_errmsg(db);
      const int code = sqlite3_extended_errcode(db);
      if (sqlite3_get_autocommit(db) == 0) Step(rollback);
      // The disk refused (full, read-only, an I/O error): the next save opens
      // a fresh connection, which sees the disk as it is then.
      if (!IsDamage(code) && !IsLockError(code)) {
        Close();
        reopenLater = true;
      }
      if (!saveFailing)
        Debug::LogError(Str("Could not save preferences to '", file.string(), "': ", message,
                            "; will try again at the next save"));
      saveFailing = true;
      return false;
    }
    if (saveFailing) Debug::Log(Str("Preferences saved to '", file.string(), "' again"));
    saveFailing = false;
    dirty.clear();
    cleared = false;
    return true;
  }
};

PrefsStore::PrefsStore(std::filesystem::path file, bool readOnly)
    : impl_(std::make_unique<Impl>()) {
  impl_->file = std::move(file);
  if (impl_->file.empty()) return;
  if (readOnly)
    impl_->ReadWhatIsThere();
  else
    impl_->Open();
}

PrefsStore::~PrefsStore() {
  impl_->batchDepth = 0;
  impl_->Save();
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
  const Value* v = impl_->Find(key, Type::Int);
  return v ? static_cast<int>(v->i) : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  const Value* v = impl_->Find(key, Type::Float);
  return v ? static_cast<float>(v->f) : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* v = impl_->Find(key, Type::String);
  return v ? v->s : std::string(fallback);
}

void PrefsStore::SetInt(std::string_view key, int value) {
  auto [it, added] = impl_->values.try_emplace(std::string(key));
  // Replaces the whole value, so a key that held a string or a float changes its type here. The
  // key is marked dirty even when the value is the same as before.
  it->second = {Type::Int, value, 0, {}};
  impl_->Touch(key);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  auto [it, added] = impl_->values.try_emplace(std::string(key));
  it->second = {Type::Float, 0, value, {}};
  impl_->Touch(key);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  auto [it, added] = impl_->values.try_emplace(std::string(key));
  it->second.type = Type::String;
  it->second.i = 0;
  it->second.f = 0;
  it->second.s.assign(value);
  impl_->Touch(key);
}

bool PrefsStore::HasKey(std::string_view key) const {
  return impl_->values.find(key) != impl_->values.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = impl_->values.find(key);
  // Deleting an unknown key leaves no mark, so it does not cause a write at the next save.
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  impl_->Touch(key);
}

void PrefsStore::DeleteAll() {
  impl_->values.clear();
  impl_->dirty.clear();
  impl_->cleared = impl_->KeepsChanges();
}

bool PrefsStore::Save() {
  return impl_->Save();
}

void PrefsStore::BeginBatch() {
  ++impl_->batchDepth;
}

bool PrefsStore::EndBatch() {
  assert(impl_->batchDepth > 0 && "EndBatch without BeginBatch");
  if (impl_->batchDepth > 0) --impl_->batchDepth;
  return impl_->Save();
}

std::vector<PrefsStore::Entry> PrefsStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(impl_->values.size());
  for (const auto& [key, v] : impl_->values) {
    Entry e{key, v.type, {}, v.i, v.f};
    if (v.type == Type::Int)
      e.text = std::to_string(v.i);
    else if (v.type == Type::Float)
      e.text = ShortestText(static_cast<float>(v.f));
    else
      e.text = v.s;
    out.push_back(std::move(e));
  }
  return out;
}

const std::filesystem::path& PrefsStore::file() const {
  return impl_->file;
}
bool PrefsStore::persistent() const {
  return impl_->db != nullptr;
}
bool PrefsStore::unsavedChanges() const {
  return !impl_->dirty.empty() || impl_->cleared;
}
const std::filesystem::path& PrefsStore::movedAside() const {
  return impl_->movedAside;
}

// --- the world's store ---

namespace {

// Holds the store of its world's data directory; reopens it when the data
// directory changes, and saves it when the world goes (the game quits).
class PrefsSystem final : public System {
 public:
  static constexpr SystemPhase kPhase = SystemPhase::PostLateUpdate;
  void Tick(World&) override {}

  PrefsStore& StoreFor(const std::filesystem::path& dataDir, bool readOnly) {
    // The reference returned stays valid until this is called with another directory, which
    // destroys the store behind it.
    if (!store_ || dataDir != dir_) {
      store_.reset();  // saves the old one first
      dir_ = dataDir;
      // An empty data directory is passed on as an empty path rather than "prefs.db", which would
      // land in the working directory.
      store_ = std::make_unique<PrefsStore>(
          dataDir.empty() ? std::filesystem::path() : dataDir / "prefs.db", readOnly);
    }
    return *store_;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<PrefsStore> store_;
};

}  // namespace

PrefsStore& PlayerPrefs::Store() {
  World* world = World::CurrentOrNull();
  if (!world) {
    // One store is shared by all calls made without a world. Values set in it are not carried over
    // to the store of a world created later.
    static PrefsStore orphan{std::filesystem::path()};  // no world yet: nothing is kept
    return orphan;
  }
  return world->GetSystem<PrefsSystem>().StoreFor(world->dataDir(), world->dataDirReadOnly());
}

}  // namespace engine
