// The simulator's files: levels.csv (one row a level), stalls.csv (games that
// did not finish), catalogue.txt (the store's items by family) and
// summary.txt, written in one sorted order so that the same games give the
// same bytes however many ran at once or on how many machines.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "simulate/simulate.h"

namespace simulate {
namespace {

// Writes a run's results as plain text and reads them back by column position, so kHeader,
// WriteResults and ReadResults have to change together. Neither of those two sorts: SortResults
// has to run before WriteResults for the files to come out in a fixed order. Summary is built from
// the rows in memory while WriteResults runs, and it too leans on the sorted order, to find the
// level each game ended on. The summary and the pictures are not read back but made anew from the
// rows.
constexpr const char* kHeader =
    "tuning,profile,seed,played,level,vip,processes,stars,coins_before,coins_after,coins_earned,"
    "coins_spent,keys,mystery,owned_decorations,owned_burners,owned_nozzles,owned_kitchenknifes,"
    "adverts,interstitials,game_seconds,seed_property,cohort,new_items";

std::vector<std::string> SplitLine(const std::string& line, char by) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, by)) out.push_back(field);
  // getline yields nothing after a final separator, so the empty last field is added here: "a,b,"
  // gives "a", "b" and "". Without it a level with no new items would have 23 fields and
  // ReadResults would refuse it.
  if (!line.empty() && line.back() == by) out.emplace_back();
  return out;
}

std::string Fixed(double v, int digits) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(digits) << v;
  return s.str();
}

// The value at share q (0..1) of sorted values, the lower neighbour.
double Quantile(std::vector<double> v, double q) {
  // Has to come before size() - 1 below, which is unsigned and would wrap around for an empty
  // vector.
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Rounds the position down, so the result is a value that really occurred: of 4 values the
  // median is at floor(0.5 * 3) = 1, the second smallest. q = 1 gives the last one.
  return v[static_cast<size_t>(std::floor(q * (v.size() - 1)))];
}

}  // namespace

void SortResults(Results& r) {
  // Seeds compare as numbers, so 2 comes before 10. With played as the last key, the levels of one
  // game stand together in the order they were played, which Summary needs.
  std::sort(r.rows.begin(), r.rows.end(), [](const Row& a, const Row& b) {
    return std::tie(a.tuning, a.profile, a.seed, a.played) <
           std::tie(b.tuning, b.profile, b.seed, b.played);
  });
  std::sort(r.stalls.begin(), r.stalls.end(), [](const Stall& a, const Stall& b) {
    return std::tie(a.tuning, a.profile, a.seed) < std::tie(b.tuning, b.profile, b.seed);
  });
}

bool WriteResults(const Results& r, const std::string& dir, std::string& error) {
  namespace fs = std::filesystem;
  // Binary mode keeps "\n" a single byte on every platform. The stream does not create dir; if it
  // is absent the open fails and the check further down reports it.
  std::ofstream csv(fs::path(dir) / "levels.csv", std::ios::binary | std::ios::trunc);
  csv << kHeader << "\n";
  for (const Row& x : r.rows) {
    csv << x.tuning << ',' << x.profile << ',' << x.seed << ',' << x.played << ',' << x.level << ','
        << (x.vip ? 1 : 0) << ',' << x.processes << ',' << x.stars << ',' << x.coinsBefore << ','
        << x.coinsAfter << ',' << x.coinsEarned << ',' << x.coinsSpent << ',' << x.keys << ','
        << x.mystery;
    for (int owned : x.owned) csv << ',' << owned;
    // Game time is kept to hundredths of a second, so a row read back holds the rounded value.
    csv << ',' << x.adverts << ',' << x.interstitials << ',' << Fixed(x.gameSeconds, 2) << ','
        << x.seedProperty << ',' << x.cohort << ',' << x.newItems << "\n";
  }
  std::ofstream stalls(fs::path(dir) / "stalls.csv", std::ios::binary | std::ios::trunc);
  stalls << "tuning,profile,seed,exit,message\n";
  for (const Stall& s : r.stalls) {
    std::string message = s.message;
    // The message is free text, and a comma in it would split it into more fields on reading: "a,
    // b" is stored as "a; b".
    std::replace(message.begin(), message.end(), ',', ';');
    stalls << s.tuning << ',' << s.profile << ',' << s.seed << ',' << s.exit << ',' << message
           << "\n";
  }
  std::ofstream catalogue(fs::path(dir) / "catalogue.txt", std::ios::binary | std::ios::trunc);
  for (size_t f = 0; f < r.catalogue.size() && f < 4; ++f) {
    catalogue << kFamilies[f] << ":";
    for (const auto& name : r.catalogue[f]) catalogue << ' ' << name;
    catalogue << "\n";
  }
  std::ofstream summary(fs::path(dir) / "summary.txt", std::ios::binary | std::ios::trunc);
  summary << Summary(r);
  // A stream that failed to open stays failed through the later writes, so one check here covers
  // all four files.
  if (!csv || !stalls || !catalogue || !summary) {
    error = "cannot write the results in " + dir;
    return false;
  }
  std::string pictures;
  // Missing pictures only cost a line on stderr; the tables are written by then and the call still
  // succeeds.
  if (!DrawPictures(r, dir, pictures)) std::cerr << "ember-grill simulate: " << pictures << "\n";
  return true;
}

// Adds to whatever r already holds, catalogue families included. Rows read before a bad line stay
// in r when it returns false.
bool ReadResults(const std::string& dir, Results& r, std::string& error) {
  namespace fs = std::filesystem;
  std::ifstream csv(fs::path(dir) / "levels.csv", std::ios::binary);
  std::string line;
  // The header must match exactly, since the fields below are taken by number and another set of
  // columns would land in the wrong members.
  if (!csv || !std::getline(csv, line) || line != kHeader) {
    error = dir + "/levels.csv: not a simulator table";
    return false;
  }
  int lineNumber = 1;
  while (std::getline(csv, line)) {
    ++lineNumber;
    std::vector<std::string> f = SplitLine(line, ',');
    if (f.size() != 24) {
      error = dir + "/levels.csv:" + std::to_string(lineNumber) + ": expected 24 fields";
      return false;
    }
    // stoi and stod throw both on text that is no number and on one out of range; either ends the
    // read with the line's number.
    try {
      Row x;
      x.tuning = f[0];
      x.profile = f[1];
      x.seed = std::stoi(f[2]);
      x.played = std::stoi(f[3]);
      x.level = std::stoi(f[4]);
      x.vip = f[5] == "1";
      x.processes = f[6];
      x.stars = std::stoi(f[7]);
      x.coinsBefore = std::stoi(f[8]);
      x.coinsAfter = std::stoi(f[9]);
      x.coinsEarned = std::stoi(f[10]);
      x.coinsSpent = std::stoi(f[11]);
      x.keys = std::stoi(f[12]);
      x.mystery = std::stoi(f[13]);
      for (int i = 0; i < 4; ++i) x.owned[i] = std::stoi(f[14 + i]);
      x.adverts = std::stoi(f[18]);
      x.interstitials = std::stoi(f[19]);
      x.gameSeconds = std::stod(f[20]);
      x.seedProperty = std::stoi(f[21]);
      x.cohort = f[22];
      x.newItems = f[23];
      r.rows.push_back(std::move(x));
    } catch (const std::exception&) {
      error = dir + "/levels.csv:" + std::to_string(lineNumber) + ": a field is not a number";
      return false;
    }
  }
  std::ifstream stalls(fs::path(dir) / "stalls.csv", std::ios::binary);
  std::getline(stalls, line);
  while (std::getline(stalls, line)) {
    std::vector<std::string> f = SplitLine(line, ',');
    // An empty message still counts as the fifth field, because SplitLine keeps the one after the
    // final comma.
    if (f.size() < 5) continue;
    r.stalls.push_back({f[0], f[1], std::atoi(f[2].c_str()), std::atoi(f[3].c_str()), f[4]});
  }
  std::ifstream catalogue(fs::path(dir) / "catalogue.txt", std::ios::binary);
  while (std::getline(catalogue, line)) {
    std::vector<std::string> words = SplitLine(line, ' ');
    if (words.empty()) continue;
    // Drops the leading "burners:" word. A family is known by its line's place, so one without
    // items still adds an empty list.
    r.catalogue.emplace_back(words.begin() + 1, words.end());
  }
  return true;
}

std::string Summary(const Results& r) {
  std::ostringstream s;
  size_t catalogueSize = 0;
  for (const auto& family : r.catalogue) catalogueSize += family.size();
  // Groups: tuning, profile and, where a variant's conditions split players, cohort.
  using Key = std::tuple<std::string, std::string, std::string>;
  std::map<Key, std::vector<const Row*>> groups;
  // The groups point into r.rows and keep its order.
  for (const Row& x : r.rows) groups[{x.tuning, x.profile, x.cohort}].push_back(&x);
  s << "Ember Grill balance simulation: " << r.rows.size() << " levels played";
  s << ", " << r.stalls.size() << " games not finished\n\n";
  for (const auto& [key, rows] : groups) {
    const auto& [tuning, profile, cohort] = key;
    s << "== " << tuning << " / " << profile;
    if (cohort != "-") s << " / cohort " << cohort;
    s << "\n";
    // Per game: the last row is where it got to and what it kept.
    std::map<int, const Row*> last;
    double earned = 0, spent = 0, adverts = 0, interstitials = 0, stars = 0;
    double rated[4] = {};  // levels by their stars
    std::map<std::string, std::vector<double>> firstOwned;
    for (const Row* x : rows) {
      // Later rows overwrite earlier ones, so this is the final level only if the rows are sorted
      // by played.
      last[x->seed] = x;
      earned += x->coinsEarned;
      spent += x->coinsSpent;
      adverts += x->adverts;
      interstitials += x->interstitials;
      stars += x->stars;
      // The clamp keeps a star count outside 0 to 3 from indexing past rated.
      rated[std::clamp(x->stars, 0, 3)] += 1;
      std::istringstream names(x->newItems);
      for (std::string name; names >> name;) firstOwned[name].push_back(x->played);
    }
    std::vector<double> reached, idle, share;
    for (const auto& [seed, x] : last) {
      reached.push_back(x->played);
      idle.push_back(x->coinsAfter);
      int owned = x->owned[0] + x->owned[1] + x->owned[2] + x->owned[3];
      // Without a catalogue there is nothing to divide by; share stays empty and its line is left
      // out. 12 owned of 48 items gives 25.
      if (catalogueSize) share.push_back(100.0 * owned / catalogueSize);
    }
    // At least 1, as a group exists only once a row was put in it.
    double n = static_cast<double>(rows.size());
    s << "games " << last.size() << "; levels reached: median " << Quantile(reached, 0.5)
      << ", lowest " << Quantile(reached, 0) << ", highest " << Quantile(reached, 1) << "\n";
    s << "per level: coins earned " << Fixed(earned / n, 1) << ", spent " << Fixed(spent / n, 1)
      << ", stars " << Fixed(stars / n, 2) << ", adverts watched " << Fixed(adverts / n, 2)
      << ", adverts shown between screens " << Fixed(interstitials / n, 2) << "\n";
    // Each share is rounded by itself, so the three may miss 100: equal thirds print 33.3 each.
    s << "levels rated 3 stars " << Fixed(100 * rated[3] / n, 1) << " %, 2 stars "
      << Fixed(100 * rated[2] / n, 1) << " %, 1 or 0 (played again) "
      << Fixed(100 * (rated[1] + rated[0]) / n, 1) << " %\n";
    s << "idle coins at the end: median " << Quantile(idle, 0.5) << ", 10 % " << Quantile(idle, 0.1)
      << ", 90 % " << Quantile(idle, 0.9) << "\n";
    if (!share.empty())
      s << "catalogue owned at the end: median " << Fixed(Quantile(share, 0.5), 1) << " % of "
        << catalogueSize << " items\n";
    s << "first level each item is owned (median over the games that own it; share of games):\n";
    for (size_t f = 0; f < r.catalogue.size() && f < 4; ++f) {
      s << "  " << kFamilies[f] << ":";
      for (const auto& name : r.catalogue[f]) {
        auto it = firstOwned.find(name);
        if (it == firstOwned.end()) {
          s << " " << name << "=never";
          continue;
        }
        // Games without the item count only in the percentage. If 4 of 10 games first own it at 2,
        // 5, 7 and 9, this prints "=5(40%)".
        s << " " << name << "=" << Quantile(it->second, 0.5) << "("
          << std::lround(100.0 * it->second.size() / last.size()) << "%)";
      }
      s << "\n";
    }
    s << "\n";
  }
  // Listed once for the whole run, as a Stall carries no cohort to group it by.
  s << "stalls and failures: " << (r.stalls.empty() ? "none" : "") << "\n";
  for (const Stall& x : r.stalls)
    s << "  " << x.tuning << " " << x.profile << " seed " << x.seed << " exit " << x.exit << ": "
      << x.message << "\n";
  return s.str();
}

}  // namespace simulate
