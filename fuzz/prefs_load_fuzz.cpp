// The preferences store's load path: a prefs.db left by an older or damaged
// build, with rows of any key, type and value, or not a database at all. Opening
// it must never crash, a value read back must be of the type asked for, and a
// value saved after the open must be there at the next open.
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/prefs_keys.h"
#include "fuzz_target.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

// Reads the fuzzer's bytes as a stream of small choices.
struct Bytes {
  const uint8_t* data;
  size_t left;
  // An exhausted input reads as zeros, so every choice stays defined and the same bytes replay the
  // same run.
  uint8_t Byte() {
    if (left == 0) return 0;
    --left;
    return *data++;
  }
  // The length byte is taken before `left` is compared, because min holds `left` by reference.
  // With most = 64, a length byte of 200 asks for 200 % 65 = 5 bytes, and gets 3 if only 3 remain.
  std::string Text(size_t most) {
    size_t n = std::min<size_t>(Byte() % (most + 1), left);
    std::string out(reinterpret_cast<const char*>(data), n);
    data += n;
    left -= n;
    return out;
  }
  // High byte first; a lone last byte of 1 gives 1 << 56, the rest being zeros.
  long long Int() {
    long long v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
    return v;
  }
};

const std::string_view kKeys[] = {PrefsKeys::currentCoin,   PrefsKeys::currentLevel,
                                  PrefsKeys::burners,       PrefsKeys::MysteryBonus,
                                  PrefsKeys::KeysCollected, "burnersSelectedItem"};

// The prefs table of this build, or a looser one an older build or a hand
// edit might have made.
const char* kSchemas[] = {
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
    "CREATE TABLE prefs(key, type, value)",
    "CREATE TABLE prefs(key BLOB, type TEXT, value REAL)",
    "CREATE TABLE prefs(key TEXT, type INTEGER, value, extra)",
};

// The value's storage class is chosen without regard to the column's declared type, so the loader
// meets mismatched rows.
void Bind(sqlite3_stmt* insert, int column, Bytes& in) {
  switch (in.Byte() % 5) {
    case 0:
      sqlite3_bind_null(insert, column);
      break;
    case 1:
      sqlite3_bind_int64(insert, column, in.Int());
      break;
    case 2: {
      long long bits = in.Int();
      double v;
      // Copying the raw bits lets infinities, denormals and NaNs through; SQLite stores a NaN as
      // NULL.
      std::memcpy(&v, &bits, sizeof v);
      sqlite3_bind_double(insert, column, v);
      break;
    }
    case 3: {
      std::string text = in.Text(64);
      // SQLite must copy the bytes, since `text` is gone before the statement is stepped.
      sqlite3_bind_text(insert, column, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT);
      break;
    }
    default: {
      std::string blob = in.Text(64);
      sqlite3_bind_blob(insert, column, blob.data(), static_cast<int>(blob.size()),
                        SQLITE_TRANSIENT);
    }
  }
}

// A database whose rows the input chooses.
void WriteRows(const fs::path& file, Bytes& in) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    // A failed open can still hand back a handle, which has to be closed.
    sqlite3_close(db);
    return;
  }
  // Bit 0 asks for WAL and the bits above pick the schema: 7 gives WAL and 3 % 4 = 3, the
  // four-column table.
  uint8_t mode = in.Byte();
  if (mode & 1) sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, kSchemas[(mode >> 1) % std::size(kSchemas)], nullptr, nullptr, nullptr);
  const bool extra = (mode >> 1) % std::size(kSchemas) == 3;
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     extra ? "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3, 0)"
                           : "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)",
                     -1, &insert, nullptr);
  // `insert` is null when the prepare failed, and then no row is written.
  for (int row = 0; insert && row < 32 && in.left > 0; ++row) {
    uint8_t pick = in.Byte();
    // Most picks name a key the game uses (13 % 6 = 1, currentLevel); 200 and above bind a key of
    // any type.
    if (pick < 200) {
      std::string_view key = kKeys[pick % std::size(kKeys)];
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    } else {
      Bind(insert, 1, in);
    }
    // The usual type is a small integer from -1 to 3, so values outside the store's own types can
    // occur too.
    if (in.Byte() < 200)
      sqlite3_bind_int(insert, 2, static_cast<int>(in.Byte() % 5) - 1);
    else
      Bind(insert, 2, in);
    Bind(insert, 3, in);
    // A row the table's constraints refuse is skipped; the reset is still needed before the next
    // bind.
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  // Finalize comes first, as sqlite3_close refuses a connection with a live statement.
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

// Removes side files such as a WAL along with the database, so one input's leftovers can't reach
// the next.
void Clean(const fs::path& dir) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Debug::SetConsoleEnabled(false), true);
  (void)quiet;
  // The process id keeps parallel fuzzers apart, and /dev/shm, where present, spares the disk.
  static const fs::path dir = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("ember-fuzz-prefs-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  Clean(dir);
  const fs::path file = dir / "prefs.db";
  Bytes in{data, size};
  if (in.Byte() & 1) {
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the store opens the file.
    std::ofstream(file, std::ios::binary)
        << std::string(reinterpret_cast<const char*>(in.data), in.left);
  } else {
    WriteRows(file, in);
  }

  bool kept = false;
  {
    engine::PrefsStore store(file);
    for (const auto& entry : store.Entries()) {
      using Type = engine::PrefsStore::Type;
      // Each value answers for its own type only.
      if (entry.type == Type::Int && store.GetFloat(entry.key, -7.5f) != -7.5f) __builtin_trap();
      if (entry.type != Type::String && store.GetString(entry.key, "fallback") != "fallback")
        __builtin_trap();
      // Tables without a primary key may hold a key twice, so the listing and the getter must
      // agree on one value.
      if (entry.type == Type::String && store.GetString(entry.key) != entry.text) __builtin_trap();
      if (entry.type == Type::Int && store.GetInt(entry.key, -1) != entry.intValue)
        __builtin_trap();
    }
    // Keys may be absent or of another type here; only a crash counts.
    for (std::string_view key : kKeys) {
      store.GetInt(key);
      store.GetFloat(key);
      store.GetString(key);
    }
    store.SetInt(PrefsKeys::currentCoin, 1234);
    store.SetString(PrefsKeys::burners, "{\"0\":\"burnerGroup1\"}");
    // The reopen check applies only if the save succeeded and the store reports itself persistent.
    kept = store.Save() && store.persistent();
  }
  if (kept) {
    // The first store is destroyed by now, so these values have to come from the file.
    engine::PrefsStore reopened(file);
    if (reopened.GetInt(PrefsKeys::currentCoin) != 1234) __builtin_trap();
    if (reopened.GetString(PrefsKeys::burners) != "{\"0\":\"burnerGroup1\"}") __builtin_trap();
  }
  return 0;
}
