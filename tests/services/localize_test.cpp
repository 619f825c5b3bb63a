/*
 * Checks how the shown text of a caption is chosen: the entry a component picks, the language read
 * from a locale tag or code, the CSV rows that become entries, and the lookup by key or by English
 * text. Entries built by hand test the choice alone, and strings given to LocalizeTable::Parse
 * test the reader without any resource. Translate and Text read the table and language of the
 * running world, so their tests set both up through TableWorld, which takes its table away again
 * at the end of its scope.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "services/localize/localize.h"
#include "services/localize/localize_table.h"

using namespace ember::Emberhall::Util;

namespace {

LocalizeDataPtr Entry(SystemLanguage language, std::string text) {
  auto e = std::make_shared<LocalizeDataBase>();
  e->language = language;
  e->uiText = std::move(text);
  return e;
}

std::string Answer(const LocalizeBase& base, SystemLanguage language) {
  const LocalizeDataBase* d = base.GetLocalizeData(language);
  return d ? d->UIText() : "<none>";
}

}  // namespace

TEST(Localize, FirstEntryOfTheLanguageElseTheDefaultElseNone) {
  engine::World world;
  auto* base = engine::GameObject::Create("Texts")->AddComponent<LocalizeBase>();
  // Order matters here: two German entries surround the English one, so "Hallo" shows that the
  // search stops at its first match and "Servus" is never reached.
  base->data = {Entry(SystemLanguage::German, "Hallo"), Entry(SystemLanguage::English, "Hello"),
                Entry(SystemLanguage::German, "Servus")};
  EXPECT_EQ(Answer(*base, SystemLanguage::German), "Hallo") << "the first of two wins";
  EXPECT_EQ(Answer(*base, SystemLanguage::Japanese), "Hello");
  // Neither Japanese nor the new default, Spanish, has an entry, so the lookup gives null and does
  // not settle for some other entry.
  base->defaultLanguage = SystemLanguage::Spanish;
  EXPECT_EQ(Answer(*base, SystemLanguage::Japanese), "<none>");
}

// An encoding after the dot does not change the result. The region decides between the two Chinese
// variants, while es_MX is plain Spanish. "C" counts as English, but an unrecognised language
// stays Unknown.
TEST(Localize, LanguageOfALocaleTag) {
  struct Case {
    const char* tag;
    SystemLanguage language;
  } cases[] = {
      {"de_DE.UTF-8", SystemLanguage::German},
      {"es_MX", SystemLanguage::Spanish},
      {"en_GB.UTF-8", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.tag), c.language) << c.tag;
}

TEST(Localize, DamagedLinesAreSkippedAndAMissingEnglishLineFallsBack) {
  int damaged = 0;
  LocalizeTable table = LocalizeTable::Parse(
      "Key,Language,Text\n"
      "Greet,German,Hallo, Welt\n"
      "Greet,Klingon,Qapla\n"
      "Greet\n"
      ",English,no key\n"
      "Other,English,Fine\r\n",
      &damaged);
  // The three are the unknown language Klingon, the line with no commas and the line with an empty
  // key. The header is not counted.
  EXPECT_EQ(damaged, 3);
  // The second argument is the English text to use when the table has no English line for the key.
  // Greet has only its German row, so that row comes first and the fallback is added behind it.
  auto greet = table.Entries("Greet", "Hello, world");
  ASSERT_EQ(greet.size(), 2u);
  EXPECT_EQ(greet[0]->UIText(), "Hallo, Welt") << "commas belong to the text";
  EXPECT_EQ(greet[1]->Language(), SystemLanguage::English);
  EXPECT_EQ(greet[1]->UIText(), "Hello, world");
  auto other = table.Entries("Other", "unused");
  // Other has its own English line, so nothing is added. Its text also shows that the carriage
  // return of a CRLF ending is dropped.
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0]->UIText(), "Fine");
}

TEST(Localize, QuotedFieldsReadAsCsvAndUnquotedLinesAsBefore) {
  int damaged = 0;
  LocalizeTable table = LocalizeTable::Parse(
      "Key,Language,Text\n"
      "A,English,\"One, two\"\n"                   // a comma inside quotes
      "B,English,\"Say \"\"hi\"\"\"\n"             // doubled quotes
      "\"C\",\"German\",\"Zwei\r\nZeilen\"\r\n"    // every field quoted, a line break
      "D,English,Plain, with \"quotes\" inside\n"  // unquoted: the rest of the line
      "E,English,\"never closed\n"                 // damaged: only this line is lost
      "F,English,\"text\" after\n"                 // damaged: text after the closing quote
      "G,English,\"\"\n"                           // an empty text is no text
      "H,English,Last\n",
      &damaged);
  // Lines E, F and G. The open quote in E must not swallow what follows it: H still reads as
  // "Last".
  EXPECT_EQ(damaged, 3);
  struct Case {
    const char* key;
    // The text expected after unquoting: doubled quotes become one, and the CRLF inside C's quotes
    // becomes a single newline.
    const char* text;
  } cases[] = {{"A", "One, two"},
               {"B", "Say \"hi\""},
               {"C", "Zwei\nZeilen"},
               {"D", "Plain, with \"quotes\" inside"},
               {"H", "Last"}};
  for (const Case& c : cases) {
    auto entries = table.Entries(c.key, "<fallback>");
    ASSERT_FALSE(entries.empty()) << c.key;
    EXPECT_EQ(entries[0]->UIText(), c.text) << c.key;
  }
  EXPECT_EQ(table.Entries("C", "")[0]->Language(), SystemLanguage::German);
  // The damaged line left no entry for E, so the first one is the English fallback.
  EXPECT_EQ(table.Entries("E", "<fallback>")[0]->UIText(), "<fallback>");
}

TEST(Localize, AMissingTableWarnsOnceAndCaptionsKeepTheirEnglish) {
  engine::World world;
  engine::LogCapture log;
  auto saved = engine::Resources::assetsDir();
  engine::Resources::SetAssetsDir("/nonexistent-assets");
  auto entries = LocalizeTable::Get().Entries("FoodPuzzle_HowToPlay", "Sort it!");
  // A second request for the missing table must not log again; the count below stays at one.
  LocalizeTable::Get();
  // Put back before the first ASSERT, which would leave the test early and keep the wrong folder
  // for later tests.
  engine::Resources::SetAssetsDir(saved);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->UIText(), "Sort it!");
  EXPECT_EQ(log.Count("LocalizeTexts"), 1);
}

TEST(Localize, ShippedTableHasEveryPuzzleTextInEnglishGermanAndSpanish) {
  engine::World world;
  for (const char* key :
       {"FoodPuzzle_HowToPlay", "FoodPuzzle_TapToStart", "FoodPuzzle_Clear", "FoodPuzzle_TimeUp"}) {
    auto entries = LocalizeTable::Get().Entries(key, "<missing>");
    std::vector<SystemLanguage> languages;
    for (auto& e : entries) {
      languages.push_back(e->Language());
      EXPECT_NE(e->UIText(), "<missing>") << key;
    }
    // Compares the whole list, so an extra, repeated or reordered language fails as well as a
    // missing one. An absent English line would show up above as "<missing>".
    EXPECT_EQ(languages,
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::German,
                                           SystemLanguage::Spanish}))
        << key;
  }
}

namespace {
// A world whose text table is `csv` and whose language is `language`.
struct TableWorld {
  engine::World world;
  engine::LogCapture log;
  TableWorld(std::string csv, SystemLanguage language) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Resources::RegisterText(std::string(LocalizeTable::kResource), std::move(csv));
    LocalizeSetting::SetLanguage(language);
  }
  // This body runs before the members are destroyed, so the table is unregistered while the world
  // still exists.
  ~TableWorld() {
    engine::Resources::UnregisterText(LocalizeTable::kResource);
    engine::Debug::SetConsoleEnabled(true);
  }
};
}  // namespace

TEST(Localize, CaptionsAreFoundByTheirEnglishTextNumbersIncluded) {
  TableWorld w(
      "Key,Language,Text\n"
      "Level,English,LEVEL {0}\n"
      "Level,German,STUFE {0}\n"
      "Shop,English,SHOP\n"
      "Shop,German,LADEN\n"
      "Only,English,ONLY ENGLISH\n",
      SystemLanguage::German);
  struct Case {
    const char* english;
    const char* shown;
  } cases[] = {
      {"SHOP", "LADEN"},
      {"LEVEL 12", "STUFE 12"},
      {"ONLY ENGLISH", "ONLY ENGLISH"},  // no German line: the English one
      {"+30", "+30"},                    // not in the table: as it is
      {"", ""},
  };
  // "LEVEL 12" fits the English pattern "LEVEL {0}" with 12 in the gap, and the same 12 is put
  // into "STUFE {0}".
  for (const Case& c : cases) EXPECT_EQ(Translate(c.english), c.shown) << c.english;
  EXPECT_EQ(Text("Missing", "Fallback"), "Fallback") << "never the raw key";
}

TEST(Localize, AnEmptyOrDamagedTableKeepsTheEnglishCaptions) {
  for (const char* csv : {"", "\x01\x02garbage\nno commas here\n"}) {
    // Built anew for each table, so the first one is unregistered before the second is registered.
    TableWorld w(csv, SystemLanguage::Spanish);
    EXPECT_EQ(Translate("SHOP"), "SHOP");
    EXPECT_EQ(Text("Start_Shop", "SHOP"), "SHOP");
  }
}

// Unlike LanguageFromLocale, which reads "C" as English, this lookup answers Unknown for it. Full
// language names are accepted beside codes.
TEST(Localize, LanguageAskedForByCodeOrName) {
  struct Case {
    const char* code;
    SystemLanguage language;
  } cases[] = {
      {"de", SystemLanguage::German},     {"es_MX", SystemLanguage::Spanish},
      {"German", SystemLanguage::German}, {"en", SystemLanguage::English},
      {"xx", SystemLanguage::Unknown},    {"", SystemLanguage::Unknown},
      {"C", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromCode(c.code), c.language) << c.code;
}
