#include "config/remote_config_check.h"

#include "config/data_config.h"
#include "platform/engine/read_file.h"
#include "platform/services/desktop_remote_config.h"
#include "platform/services/remote_config_document.h"

int CheckRemoteConfigDocument(const std::filesystem::path& file, std::ostream& out,
                              std::ostream& err) {
  std::string text;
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
  auto values = services::ParseRemoteDocument(text, error);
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
  for (const auto& [key, value] : *values)
    if (!rules.count(key)) out << key << ": ignored: not a tuning value of this game\n";
  out << file.string() << ": " << refused.size() << " of " << values->size() << " values refused";
  if (wholeDocument) out << "; a value of the wrong kind refuses the whole document";
  out << "\n";
  return refused.empty() ? 0 : 1;
}
