// The installed man page says what --help says: every option of one is in the
// other; the man page, the metainfo and the package's changelog name the
// version the binary reports.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "run_game.h"
#include "tests/temp_dir.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Join(const std::set<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += " " + n;
  return out;
}

// The long options in the first column of CLI11's help ("  -h,--help   Print ...").
std::set<std::string> HelpOptions(const std::string& help) {
  std::set<std::string> names;
  std::istringstream in(help);
  static const std::regex option("--[a-z][a-z-]*");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("  -", 0) != 0) continue;
    std::string column = line.substr(0, line.find("  ", 2));
    for (std::sregex_iterator it(column.begin(), column.end(), option), end; it != end; ++it)
      names.insert(it->str());
  }
  return names;
}

// The options the page describes: the tag line after each ".TP".
std::set<std::string> ManPageOptions(const std::string& page) {
  std::set<std::string> names;
  std::istringstream in(page);
  static const std::regex option(R"(\\-\\-([a-z][a-z\\-]*))");
  bool tag = false;
  for (std::string line; std::getline(in, line);) {
    if (tag) {
      for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it)
        names.insert("--" + std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-"));
    }
    tag = line == ".TP";
  }
  return names;
}

const std::filesystem::path kManPage =
    std::filesystem::path(EMBER_SOURCE_ASSETS_DIR).parent_path() / "dist/ember-grill.6";

}  // namespace

TEST(ManPage, NamesEveryOptionOfHelpAndNoOther) {
  TempDir dir;
  GameRun help = RunGame({"--help"}, dir.path);
  ASSERT_EQ(help.code, 0);
  std::set<std::string> fromHelp = HelpOptions(help.output);
  ASSERT_GT(fromHelp.size(), 20u) << help.output;
  std::set<std::string> fromPage = ManPageOptions(ReadFile(kManPage));

  std::set<std::string> missing, extra;
  for (const auto& n : fromHelp)
    if (!fromPage.count(n)) missing.insert(n);
  for (const auto& n : fromPage)
    if (!fromHelp.count(n)) extra.insert(n);
  EXPECT_TRUE(missing.empty()) << "options of --help that dist/ember-grill.6 lacks:"
                               << Join(missing);
  EXPECT_TRUE(extra.empty()) << "options of dist/ember-grill.6 that --help lacks:" << Join(extra);
}

TEST(DistFiles, NameTheVersionTheBinaryReports) {
  TempDir dir;
  GameRun version = RunGame({"--version"}, dir.path);
  ASSERT_EQ(version.code, 0);
  std::string number = version.output.substr(version.output.rfind(' ') + 1);
  number = number.substr(0, number.find('\n'));
  ASSERT_FALSE(number.empty());
  const std::filesystem::path dist = kManPage.parent_path();
  // The man page's title line, the newest release of the metainfo and of the
  // package's changelog (both newest first).
  struct Place {
    std::string file, first, expected;
  } places[] = {
      {"ember-grill.6", ".TH ", "\"Ember Grill " + number + "\""},
      {"com.example.embergrill.metainfo.xml", "<release ", "version=\"" + number + "\""},
      {"changelog", "ember-grill (", "ember-grill (" + number + ")"},
  };
  for (const Place& p : places) {
    std::string text = ReadFile(dist / p.file);
    size_t at = text.find(p.first);
    ASSERT_NE(at, std::string::npos) << p.file;
    std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(line.find(p.expected), std::string::npos) << p.file << ": " << line;
  }
}
