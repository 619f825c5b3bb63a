/*
 * Checks a typed key-value store kept in one SQLite file, from plain reads and writes up to what
 * must survive a killed process, a damaged file, a lock or a disk that refuses. A typical test
 * writes through a PrefsStore in an inner scope, so that its destructor saves and closes the file,
 * then looks at the result through a second store, a separate SQLite connection or the raw bytes.
 * The order matters: bytes are read or replaced after the connection that wrote them has closed.
 * LogCapture counts the messages, so a test also fails when a problem is reported twice or not at
 * all. The last test reaches the store through PlayerPrefs, which follows the current World.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/engine/engine.h"
#include "platform/engine/prefs/prefs.h"
#include "tests/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact, since the results are compared with the content of files that
// were moved aside. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and a store
// opened next sees the new content.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs one SQL query on its own connection and returns the first column of the
// first row ("" when there is none).
std::string QueryOne(const fs::path& file, const char* sql) {
  // Stays usable for the close below even when opening fails: SQLite usually hands back a handle
  // then too, and closing a null one does nothing.
  sqlite3* db = nullptr;
  std::string out;
  // Read-only, so a query can neither create a missing file nor change the one under test.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    // A failed prepare leaves the statement null, which sqlite3_finalize accepts, so one cleanup
    // path serves every outcome. A SQL error therefore looks the same as an empty result: "".
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      if (const unsigned char* t = sqlite3_column_text(s, 0))
        out = reinterpret_cast<const char*>(t);
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

// The extension has to be exactly ".db", so a side file ending in ".db-wal" is not counted as a
// second copy.
std::vector<fs::path> BrokenCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".broken-") != std::string::npos &&
        e.path().extension() == ".db")
      out.push_back(e.path());
  return out;
}

}  // namespace

TEST(Prefs, TypedValuesRoundTripWithFallbacks) {
  // An empty path gives a store that lives in memory.
  PrefsStore store{fs::path()};
  EXPECT_FALSE(store.persistent());
  store.SetInt("coins", 42);
  store.SetFloat("volume", 0.25f);
  store.SetString("name", "Ember");
  EXPECT_EQ(store.GetInt("coins"), 42);
  EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.25f);
  EXPECT_EQ(store.GetString("name"), "Ember");
  EXPECT_TRUE(store.HasKey("coins"));
  EXPECT_FALSE(store.HasKey("missing"));

  // A missing key, or a key of another type, answers the caller's fallback.
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetInt("name", -1), -1);
  EXPECT_EQ(store.GetFloat("coins", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("volume", "none"), "none");

  // Setting another type replaces the value and its type.
  store.SetString("coins", "many");
  EXPECT_EQ(store.GetInt("coins", -1), -1);
  EXPECT_EQ(store.GetString("coins"), "many");

  store.DeleteKey("coins");
  EXPECT_FALSE(store.HasKey("coins"));
  // The entries come back in key order, not in the order they were set: "volume" was set before
  // "name" but is listed after it.
  auto entries = store.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "name");
  EXPECT_EQ(entries[1].key, "volume");
  EXPECT_EQ(entries[1].text, "0.25");
}

TEST(Prefs, SavedValuesSurviveReopenWithTheirTypes) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  {
    PrefsStore store(file);
    EXPECT_TRUE(store.persistent());
    store.SetInt("currentLevel", 3);
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would not have type int.
    store.SetInt("negative", -2147483647 - 1);
    // Compared with EXPECT_EQ after reopening, so the stored form has to give back the identical
    // float, not a close one.
    store.SetFloat("pi", 3.14159274f);
    store.SetString("unicode", "caf\xc3\xa9 \xe2\x99\xa5");
    store.SetString("empty", "");
    store.SetInt("gone", 1);
    EXPECT_TRUE(store.Save());
    // The key is already in the file by now, so the second save has to delete a stored row and not
    // just forget a pending one.
    store.DeleteKey("gone");
    store.Save();
  }
  PrefsStore store(file);
  EXPECT_EQ(store.GetInt("currentLevel"), 3);
  EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
  EXPECT_EQ(store.GetFloat("pi"), 3.14159274f);
  EXPECT_EQ(store.GetString("unicode"), "caf\xc3\xa9 \xe2\x99\xa5");
  // GetString would answer "" for a missing key too, so HasKey is what shows that the empty string
  // was really stored.
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetString("pi", "x"), "x");

  // The delete and the new key go into the same save; the reopened store must hold the new key
  // alone.
  store.DeleteAll();
  store.SetInt("fresh", 1);
  store.Save();
  PrefsStore again(file);
  ASSERT_EQ(again.Entries().size(), 1u);
  EXPECT_EQ(again.GetInt("fresh"), 1);
}

TEST(Prefs, SaveCommitsAndClosingSavesTheRest) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  {
    // Opening already creates the table: the count below answers "0", while a missing table would
    // make QueryOne return "".
    PrefsStore store(file);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.unsavedChanges());
    // Another reader sees nothing until Save.
    EXPECT_EQ(QueryOne(file, "SELECT count(*) FROM prefs"), "0");
    store.Save();
    EXPECT_FALSE(store.unsavedChanges());
    EXPECT_EQ(QueryOne(file, "SELECT value FROM prefs WHERE key = 'a'"), "1");
    // The write-ahead log mode is a property of the file, so another connection can see it. It
    // lets these queries read while the store still has the file open.
    EXPECT_EQ(QueryOne(file, "PRAGMA journal_mode"), "wal");
    store.SetInt("b", 2);  // left unsaved: closing the store (quitting) saves it
  }
  EXPECT_EQ(QueryOne(file, "SELECT value FROM prefs WHERE key = 'b'"), "2");
}

TEST(Prefs, KilledWriterLosesNoReportedSave) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  // Carries the number of each finished save from the child to the parent, so a number in the pipe
  // is a promise that its key is on disk.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The fork comes before this test opens a store, because a SQLite connection must not be carried
  // into a child process.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The writer: saves one key at a time and reports each save once it returned.
    close(fds[0]);
    PrefsStore store(file);
    // The bound is far above the 400 reports the parent waits for, so the child should still be
    // writing when it is killed.
    for (int i = 0; i < 1'000'000; ++i) {
      store.SetInt("key" + std::to_string(i), i);
      // Fifty keys are overwritten in turn with values of changing length, so saves also replace
      // rows and not just add them. For i = 349 this writes 49 characters to "text49".
      store.SetString("text" + std::to_string(i % 50),
                      std::string(static_cast<size_t>(i % 300), 'x'));
      // _exit skips destructors and exit handlers, so the child neither runs the store's closing
      // save nor continues into the test runner. The codes 3 and 4 tell a failed save from a
      // failed report.
      if (!store.Save()) _exit(3);
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
  }
  // Without this the parent would itself hold a write end open, and the loop that drains the pipe
  // after the kill would never see its end.
  close(fds[1]);
  int last = -1;
  int received = 0;
  int value;
  while (received < 400 && read(fds[0], &value, sizeof value) == sizeof value) {
    last = value;
    ++received;
  }
  // SIGKILL cannot be caught, so the writer gets no chance to save or close anything.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
  while (read(fds[0], &value, sizeof value) == sizeof value) last = value;  // reports in flight
  close(fds[0]);
  // Reports count up from 0, so 400 of them end at 399 or later.
  ASSERT_GE(last, 399);

  // Checked on a separate connection before a store opens the file, as a store could move a
  // damaged one aside and hide the fault.
  EXPECT_EQ(QueryOne(file, "PRAGMA integrity_check"), "ok");
  LogCapture log;
  PrefsStore store(file);
  EXPECT_TRUE(store.persistent());
  EXPECT_TRUE(store.movedAside().empty());
  // Stops at the last reported save. The child may have died between a save and its report, so one
  // more key may be present, and that is allowed.
  for (int i = 0; i <= last; ++i)
    ASSERT_EQ(store.GetInt("key" + std::to_string(i), -1), i) << "save " << i << " was reported";
  EXPECT_EQ(log.Count("Preferences"), 0);
}

TEST(Prefs, DamagedFileIsKeptAsideAndReplacedByAnEmptyStore) {
  struct Case {
    const char* name;
    // Takes the bytes of a valid file and returns those to put in its place.
    std::function<std::string(const std::string& valid)> damage;
  };
  const Case cases[] = {
      {"garbage", [](const std::string&) { return std::string(5000, 'z') + "not a database"; }},
      {"header only", [](const std::string& valid) { return valid.substr(0, 100); }},
      {"torn page",
       [](const std::string& valid) {
         std::string bytes = valid;
         // With SQLite's default 4096-byte pages this overwrites the second page after its first 8
         // bytes and leaves the first page, with the file header, intact. The upper limit keeps
         // the loop inside a shorter file. At i = 4104 the product 151848 is cut to its low byte,
         // 40.
         for (size_t i = 4096 + 8; i < std::min<size_t>(bytes.size(), 8192); ++i)
           bytes[i] = static_cast<char>(i * 37);
         return bytes;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    {
      PrefsStore store(file);
      // Keys and values add up to about 7.7 KB, more than one page, so the torn page case has a
      // second page to damage.
      for (int i = 0; i < 300; ++i)
        store.SetString("key" + std::to_string(i), "value of some length");
    }
    // The store has closed, and with the last connection SQLite folds the write-ahead log into the
    // main file, so these bytes are the whole database.
    const std::string damaged = c.damage(ReadBytes(file));
    WriteBytes(file, damaged);

    LogCapture log;
    {
      PrefsStore store(file);
      EXPECT_EQ(log.Count("Preferences file"), 1);
      EXPECT_TRUE(store.persistent());
      EXPECT_TRUE(store.Entries().empty());
      ASSERT_FALSE(store.movedAside().empty());
      // Byte for byte the damaged content, so nothing was repaired or rewritten before the file
      // was moved.
      EXPECT_EQ(ReadBytes(store.movedAside()), damaged);
      store.SetInt("afterRecovery", 5);
    }
    EXPECT_EQ(BrokenCopies(dir.path).size(), 1u);
    log.Clear();
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("afterRecovery"), 5);
    EXPECT_EQ(log.Count("Preferences file"), 0);
  }
}

// A disk that will not let the file be written (here: something in the way of
// SQLite's side file, as a full disk or a read-only folder would be) is not
// damage: the file stays, the run plays on from what it holds, says so once,
// and a later save writes everything once the disk lets it.
TEST(Prefs, ADiskThatRefusesIsNotDamageAndALaterSaveWritesItAll) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  {
    PrefsStore store(file);
    store.SetInt("currentLevel", 12);
    store.SetInt("currentCoin", 40);
  }
  // In write-ahead log mode SQLite keeps its shared memory in a file of this name, and a directory
  // cannot be opened as one. It is made after the first store closed, when that name is free
  // again.
  fs::create_directories(dir / "prefs.db-shm");
  LogCapture log;
  {
    PrefsStore store(file);
    EXPECT_TRUE(store.movedAside().empty());
    EXPECT_TRUE(BrokenCopies(dir.path).empty());
    EXPECT_EQ(store.GetInt("currentLevel"), 12) << "plays on from what is stored";
    store.SetInt("currentCoin", 50);
    EXPECT_FALSE(store.Save());
    // The second failure is there to show that the log still holds a single line.
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.lines().size(), 1u) << "said once";
    EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos);
    // The directory is empty, so a plain remove is enough to clear the way.
    fs::remove(dir / "prefs.db-shm");
    store.SetInt("currentLevel", 13);
    // Has to write the coin value 50 from the refused saves together with the new level, as both
    // are read back below.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.persistent());
  }
  PrefsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("currentLevel"), 13);
  EXPECT_EQ(reopened.GetInt("currentCoin"), 50);
}

// The changes of one batch reach the file in one commit, at its end.
TEST(Prefs, ABatchCommitsEverySaveInsideItAtItsEnd) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  PrefsStore store(file);
  {
    // Declared after the store, so it is destroyed first and can still commit through it.
    PrefsBatch batch(store);
    store.SetInt("currentCoin", 10);
    // Inside a batch Save answers true although nothing has reached the file yet, as the count of
    // 0 further down shows.
    EXPECT_TRUE(store.Save());
    {
      PrefsBatch inner(store);
      store.SetString("burners", "{\"3\":\"burnerGroup4\"}");
      store.Save();
    }
    EXPECT_TRUE(store.unsavedChanges()) << "the inner batch waits for the outer one";
    EXPECT_EQ(QueryOne(file, "SELECT count(*) FROM prefs"), "0");
  }
  EXPECT_FALSE(store.unsavedChanges());
  EXPECT_EQ(QueryOne(file, "SELECT count(*) FROM prefs"), "2");
}

// A valid database of another schema is not taken over: it is kept aside,
// untouched, like a damaged one.
TEST(Prefs, DatabaseOfAnotherProgramIsKeptAside) {
  // In turn: no prefs table, a prefs table with other columns, a fitting prefs table beside a
  // foreign one, and a lone view. The third shows that one extra table is enough to refuse the
  // file.
  const char* schemas[] = {
      "CREATE TABLE notes(id INTEGER PRIMARY KEY, text); INSERT INTO notes VALUES(1, 'mine');",
      "CREATE TABLE prefs(name TEXT, value); INSERT INTO prefs VALUES('a', 1);",
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT "
      "ROWID; CREATE TABLE extra(x);",
      "CREATE VIEW v AS SELECT 1;",
  };
  for (const char* schema : schemas) {
    SCOPED_TRACE(schema);
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, schema, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const std::string theirs = ReadBytes(file);
    LogCapture log;
    {
      PrefsStore store(file);
      EXPECT_EQ(log.Count("another program"), 1);
      EXPECT_TRUE(store.persistent());
      EXPECT_TRUE(store.Entries().empty());
      ASSERT_FALSE(store.movedAside().empty());
      EXPECT_EQ(ReadBytes(store.movedAside()), theirs);
      store.SetInt("coins", 7);
    }
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins"), 7);
  }
}

// A directory that cannot be written: what is stored is read, changes stay in
// memory, and nothing is created beside the file.
TEST(Prefs, ReadOnlyStoreReadsAndKeepsNothing) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  {
    PrefsStore store(file);
    store.SetInt("currentLevel", 12);
  }
  // The names of all files in the directory, so a side file left behind by reading would show up
  // in the comparison.
  std::set<std::string> before;
  for (auto& e : fs::directory_iterator(dir.path)) before.insert(e.path().filename().string());
  LogCapture log;
  {
    PrefsStore store(file, /*readOnly=*/true);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.GetInt("currentLevel"), 12);
    store.SetInt("currentLevel", 13);
    EXPECT_EQ(store.GetInt("currentLevel"), 13);
    // Succeeds although nothing is written: a store opened read-only does not treat that as a
    // failure.
    EXPECT_TRUE(store.Save());
  }
  std::set<std::string> after;
  for (auto& e : fs::directory_iterator(dir.path)) after.insert(e.path().filename().string());
  EXPECT_EQ(after, before);
  EXPECT_EQ(log.Count("Preferences"), 0);
  EXPECT_EQ(PrefsStore(file).GetInt("currentLevel"), 12);
  PrefsStore none(dir / "absent.db", /*readOnly=*/true);
  EXPECT_FALSE(fs::exists(dir / "absent.db"));
}

TEST(Prefs, FileLockedByAnotherGameIsLeftAlone) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The table and its row are committed before BEGIN EXCLUSIVE, so 99 is already stored when the
  // lock is taken and the later COMMIT merely releases it.
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                         "value) WITHOUT ROWID; INSERT INTO prefs VALUES('coins', 0, 99);"
                         "BEGIN EXCLUSIVE;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  LogCapture log;
  {
    PrefsStore store(file);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.movedAside().empty());
    EXPECT_EQ(log.Count("in use by another process"), 1);
    // Held in memory and dropped. The store closes while the lock is still held, so its closing
    // save cannot replace the 99.
    store.SetInt("coins", 1);
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(BrokenCopies(dir.path).empty());
  EXPECT_EQ(QueryOne(file, "SELECT value FROM prefs WHERE key = 'coins'"), "99");
}

TEST(Prefs, EachWorldHasTheStoreOfItsDataDirectory) {
  TempDir dir;
  {
    World world;
    world.SetDataDir(dir.path);
    // The static calls name no store; they reach the one of the world that is alive at this point.
    PlayerPrefs::SetInt("currentCoin", 20);
    EXPECT_TRUE(PlayerPrefs::Store().persistent());
    EXPECT_EQ(PlayerPrefs::Store().file(), dir / "prefs.db");
  }  // the world goes as the game quits: its store is saved
  {
    World world;
    EXPECT_FALSE(PlayerPrefs::Store().persistent());  // no data directory: memory only
    EXPECT_FALSE(PlayerPrefs::HasKey("currentCoin"));
    PlayerPrefs::SetInt("scratch", 1);
  }
  // Same directory as the first world, so the coin is back, while "scratch" went away with the
  // world that had no directory.
  World world;
  world.SetDataDir(dir.path);
  EXPECT_EQ(PlayerPrefs::GetInt("currentCoin"), 20);
  EXPECT_FALSE(PlayerPrefs::HasKey("scratch"));
}
