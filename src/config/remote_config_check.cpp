/*
 * Loads a remote-configuration file, parses it into a template and reports on it in stages that
 * share that one template. Refuse erases the values the game would not take, so the stages after
 * it, the reader explanations and the value listing, speak of what is left. The listing resolves
 * the template once per seed and turns each result into a Cell, which holds the text, its marks
 * and a note on its origin. The number of values has to be taken before Refuse runs, because the
 * summary compares refusals with the original amount.
 */
#include "config/remote_config_check.h"

#include <algorithm>
#include <sstream>

#include "config/data_config.h"
#include "config/reader_rules.h"
#include "platform/engine/read_file.h"
#include "platform/services/desktop_remote_config.h"
#include "platform/services/remote_config_document.h"

namespace {

using services::RemoteTemplate;

// Both ends are included; column s of the table stands for seed kFirstSeed + s.
constexpr int kFirstSeed = 1;
constexpr int kLastSeed = 12;

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// The document as the game keeps it: each refused value is dropped from its
// layer. Writes one line per refused value; `wholeDocument` is set when one
// of them is of the wrong kind, which refuses the whole document.
size_t Refuse(RemoteTemplate& t, const services::ValueRules& rules, std::ostream& out,
              bool& wholeDocument) {
  size_t count = 0;
  // One routine serves the defaults and the conditional layers; an empty condition name means the
  // defaults and leaves out the "(for ...)" part.
  auto refuse = [&](services::ValueLayer& layer, const std::string& condition) {
    for (const auto& r : services::CheckValues(layer.values, rules)) {
      out << r.key << (condition.empty() ? "" : " (for " + condition + ")") << ": refused: value \""
          << r.value << "\" " << r.reason << "\n";
      // Once set, the flag stays set, so a later refusal of a milder sort cannot clear it.
      wholeDocument = wholeDocument || r.wrongForm;
      // With the entry gone, Given shows the in-app default for a condition whose value was
      // refused.
      layer.values.erase(r.key);
      ++count;
    }
  };
  refuse(t.defaults, "");
  for (auto& [name, layer] : t.conditional) refuse(layer, name);
  return count;
}

void Describe(const RemoteTemplate& t, std::ostream& out) {
  if (!t.version.empty()) out << "version " << t.version << "\n";
  // The template maps a key to its group; this turns it round to list the keys under their group.
  // The map also puts the groups in alphabetical order.
  std::map<std::string, std::vector<std::string>> groups;
  for (const auto& [key, group] : t.groupOf) groups[group].push_back(key);
  for (const auto& [group, keys] : groups) {
    out << "group " << Quoted(group) << ":";
    // The first key follows the colon after a space, the others after a comma: group "Ads": a, b.
    for (const std::string& key : keys) out << (key == keys.front() ? " " : ", ") << key;
    out << "\n";
  }
  for (const services::RemoteCondition& c : t.conditions)
    if (c.parsed) out << "condition " << Quoted(c.name) << ": " << c.expression << "\n";
  for (const std::string& line : t.Problems()) out << line << "\n";
}

// Every accepted value its reader clamps or maps: what the game makes of it.
void ExplainReaderRules(const RemoteTemplate& t, std::ostream& out) {
  auto explain = [&](const services::ValueLayer& layer, const std::string& condition) {
    for (const auto& [key, value] : layer.values) {
      const ReaderRule* rule = ReaderRules::ForRemoteKey(key);
      // Keys without a rule are left out, and so are empty values, which hold no number to judge.
      if (!rule || value.empty()) continue;
      // Describe answers nothing for a number in the kept range, so such a value prints no line.
      if (auto meaning = ReaderRules::Describe(*rule, services::ConfigValue{value}.DoubleValue()))
        out << key << (condition.empty() ? "" : " (for " + condition + ")") << ": value \"" << value
            << "\" " << *meaning << "\n";
    }
  };
  explain(t.defaults, "");
  for (const auto& [name, layer] : t.conditional) explain(layer, name);
}

// The mark is kept apart from the text so that the one-seed listing can print the note in its
// place.
struct Cell {
  std::string text;
  std::string mark;  // "*" a condition's value, "?" undecided before it
  std::string note;  // for one seed: where the value comes from
};

// An in-app default as the table shows it: "[Levels]".
std::string Bracketed(const std::string& text) {
  std::string out(1, '[');
  out.append(text).push_back(']');
  return out;
}

// What a condition gives a key: its text, or the in-app default in brackets.
std::string Given(const RemoteTemplate& t, const std::string& condition, const std::string& key,
                  const std::string& inAppDefault) {
  // at() throws for a condition that has no layer, so the name must be one the template itself
  // holds.
  const services::ValueLayer& layer = t.conditional.at(condition);
  auto it = layer.values.find(key);
  return it == layer.values.end() ? Bracketed(inAppDefault) : it->second;
}

// "percent" or "language": what the check does not know about a player.
std::string Decider(const RemoteTemplate& t, const std::string& condition) {
  // The answer falls back to "language" when percent is not used. That holds because callers ask
  // about undecided conditions, and percent and language are what ForSeed leaves open.
  for (const services::RemoteCondition& c : t.conditions)
    if (c.name == condition && c.parsed) {
      if (c.parsed->UsesPercent() && c.parsed->UsesLanguage()) return "percent and language";
      return c.parsed->UsesPercent() ? "percent" : "language";
    }
  return "";
}

std::string UndecidedNote(const RemoteTemplate& t, const std::string& key,
                          const std::string& condition, const std::string& inAppDefault) {
  return std::string("for some players ").append(Quoted(condition)) + " gives " +
         Given(t, condition, key, inAppDefault) + " (" + Decider(t, condition) + " decides)";
}

// A value 5 given by a condition, with another one undecided, gets the text "5" and the mark "*?".
// Without a condition the note tells a default in the document from the game's own, by whether the
// resolution carries a text.
Cell Resolve(const RemoteTemplate& t, const std::string& key, const services::ResolvedValue& r,
             const std::string& inAppDefault) {
  Cell cell;
  cell.text = r.text ? *r.text : Bracketed(inAppDefault);
  if (!r.condition.empty()) cell.mark.push_back('*');
  if (!r.undecided.empty()) cell.mark.push_back('?');
  cell.note = r.condition.empty() ? (r.text ? "default value" : "in-app default")
                                  : std::string("condition ").append(Quoted(r.condition));
  for (const std::string& u : r.undecided)
    cell.note += "; " + UndecidedNote(t, key, u, inAppDefault);
  return cell;
}

services::TargetingContext ForSeed(int seed) {
  // The check knows no install and no language: conditions on them stay undecided.
  services::TargetingContext context;
  context.userProperties["seed"] = std::to_string(seed);
  context.os = "linux";
  context.appVersion = EMBER_VERSION;
  return context;
}

void PrintValues(const RemoteTemplate& t, const services::ValueRules& rules,
                 std::optional<int> seedProperty, std::ostream& out) {
  std::vector<std::string> keys;
  // Keys without a rule are not tuning values of the game and have been reported as ignored, so
  // they get no row.
  for (const std::string& key : t.Keys())
    if (rules.count(key)) keys.push_back(key);
  if (keys.empty()) return;
  std::map<std::string, services::DefaultValue> defaults = DataConfig::InAppDefaults();
  // A key with no in-app default gives an empty text, which the table would show as [].
  auto inApp = [&](const std::string& key) {
    auto it = defaults.find(key);
    return it == defaults.end() ? std::string() : services::DefaultText(it->second);
  };
  // One seed gets a list with the origin of each value spelled out, and the table below is
  // skipped.
  if (seedProperty) {
    out << "values for seed property " << *seedProperty << ":\n";
    services::Resolution r = services::ResolveTemplate(t, ForSeed(*seedProperty));
    for (const std::string& key : keys) {
      Cell cell = Resolve(t, key, r[key], inApp(key));
      out << "  " << key << " = " << cell.text << " (" << cell.note << ")\n";
    }
    return;
  }
  // Indexed by key, then by seed. The loop goes seed by seed, so that a template is resolved once
  // per seed and not once per key, and each pass adds one cell to each row.
  std::vector<std::vector<Cell>> rows(keys.size());
  std::vector<std::pair<std::string, std::string>> undecided;  // key, condition; first seen first
  for (int seed = kFirstSeed; seed <= kLastSeed; ++seed) {
    services::Resolution r = services::ResolveTemplate(t, ForSeed(seed));
    for (size_t k = 0; k < keys.size(); ++k) {
      rows[k].push_back(Resolve(t, keys[k], r[keys[k]], inApp(keys[k])));
      // A condition stays undecided for many seeds alike, so a pair already noted is passed over
      // and gets a single line under the table.
      for (const std::string& u : r[keys[k]].undecided)
        if (std::find(undecided.begin(), undecided.end(), std::pair(keys[k], u)) == undecided.end())
          undecided.emplace_back(keys[k], u);
    }
  }
  // Starting from the 13 letters of the heading keeps keyWidth - 13 from going below zero, which
  // for an unsigned size would wrap to a huge padding.
  size_t keyWidth = std::string("seed property").size();
  for (const std::string& key : keys) keyWidth = std::max(keyWidth, key.size());
  // Two characters at least, because the seed labels reach 12; a narrower column would make the
  // padding of the label wrap.
  std::vector<size_t> widths(kLastSeed - kFirstSeed + 1, 2);
  // The marks count towards the width: "20" with "*" needs three characters.
  for (const auto& row : rows)
    for (size_t s = 0; s < row.size(); ++s)
      widths[s] = std::max(widths[s], row[s].text.size() + row[s].mark.size());
  out << "values for each seed property (* a condition's value, [x] the in-app default, ? a "
         "condition on percent or language gives another value to some players):\n";
  out << std::string("seed property") << std::string(keyWidth - 13, ' ');
  for (size_t s = 0; s < widths.size(); ++s) {
    std::string label = std::to_string(kFirstSeed + s);
    out << "  " << std::string(widths[s] - label.size(), ' ') << label;
  }
  out << "\n";
  for (size_t k = 0; k < keys.size(); ++k) {
    out << keys[k] << std::string(keyWidth - keys[k].size(), ' ');
    for (size_t s = 0; s < widths.size(); ++s) {
      std::string text = rows[k][s].text + rows[k][s].mark;
      out << "  " << std::string(widths[s] - text.size(), ' ') << text;
    }
    out << "\n";
  }
  // The table has room for a "?" and no more, so the conditions behind it are spelled out here.
  for (const auto& [key, condition] : undecided)
    out << "? " << key << ": " << UndecidedNote(t, key, condition, inApp(key)) << "\n";
}

}  // namespace

int CheckRemoteConfigDocument(const std::filesystem::path& file, std::optional<int> seedProperty,
                              std::ostream& out, std::ostream& err) {
  std::string text;
  // Both failures to load end with 2 and write to err, while findings about the content go to out.
  switch (engine::ReadFileAtMost(file, services::kMaxDocumentBytes, text)) {
    case engine::ReadFileResult::Ok:
      break;
    case engine::ReadFileResult::Unreadable:
      err << "ember-grill: cannot read remote config " << file.string() << "\n";
      return 2;
    case engine::ReadFileResult::TooLarge:
      err << "ember-grill: remote config " << file.string() << " is over "
          << engine::SizeText(services::kMaxDocumentBytes) << ", the most a fetch takes\n";
      return 2;
  }
  std::string error;
  std::optional<RemoteTemplate> t = services::ParseRemoteTemplate(text, error);
  if (!t) {
    out << file.string() << ": refused: " << error << "\n";
    // A document that cannot be parsed counts as refused, hence 1 and not 2.
    return 1;
  }
  services::ValueRules rules =
      services::MakeValueRules(DataConfig::InAppDefaults(), DataConfig::RemoteBounds());
  Describe(*t, out);
  // Refuse erases entries from the template, so a later count would be too small.
  size_t values = t->ValueCount();
  bool wholeDocument = false;
  size_t refused = Refuse(*t, rules, out, wholeDocument);
  for (const std::string& key : t->Keys())
    if (!rules.count(key)) out << key << ": ignored: not a tuning value of this game\n";
  // Runs after the refusals, so it explains no value that has just been dropped.
  ExplainReaderRules(*t, out);
  out << file.string() << ": " << refused << " of " << values << " values refused";
  if (wholeDocument) out << "; a value of the wrong kind refuses the whole document";
  out << "\n";
  // A table would mislead here: one value of the wrong kind discards the accepted ones too.
  if (wholeDocument)
    out << "every player keeps the in-app defaults\n";
  else
    PrintValues(*t, rules, seedProperty, out);
  // Ignored keys and clamped or mapped values do not by themselves turn the 0 into a 1.
  return refused == 0 && t->Problems().empty() ? 0 : 1;
}
