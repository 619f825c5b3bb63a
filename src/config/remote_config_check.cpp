#include "config/remote_config_check.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "config/data_config.h"
#include "config/reader_rules.h"
#include "platform/services/remote_config_document.h"

int CheckRemoteConfigDocument(const std::filesystem::path& file, std::ostream& out,
                              std::ostream& err) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(file, ec)) {
    err << "ember-grill: cannot read remote config " << file.string() << "\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto values = services::ParseRemoteDocument(text.str(), error);
  if (!values) {
    out << file.string() << ": refused: " << error << "\n";
    return 1;
  }
  services::ValueRules rules =
      services::MakeValueRules(DataConfig::InAppDefaults(), DataConfig::RemoteBounds());
  std::vector<services::RefusedValue> refused = services::CheckValues(*values, rules);
  bool wholeDocument = false;
  for (const auto& r : refused) {
    out << r.key << ": refused: value \"" << r.value << "\" " << r.reason << "\n";
    wholeDocument = wholeDocument || r.wrongForm;
  }
  for (const auto& [key, value] : *values) {
    if (!rules.count(key)) {
      out << key << ": ignored: not a tuning value of this game\n";
      continue;
    }
    // An accepted value its reader clamps or maps: say what the game makes of it.
    const ReaderRule* rule = ReaderRules::ForRemoteKey(key);
    bool wasRefused = std::any_of(refused.begin(), refused.end(),
                                  [&](const services::RefusedValue& r) { return r.key == key; });
    if (!rule || wasRefused || value.empty()) continue;
    if (auto meaning = ReaderRules::Describe(*rule, services::ConfigValue{value}.DoubleValue()))
      out << key << ": value \"" << value << "\" " << *meaning << "\n";
  }
  out << file.string() << ": " << refused.size() << " of " << values->size() << " values refused";
  if (wholeDocument) out << "; a value of the wrong kind refuses the whole document";
  out << "\n";
  return refused.empty() ? 0 : 1;
}
