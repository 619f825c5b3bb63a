// The remote-configuration document: read, checked against the game's rules,
// its conditions evaluated and its values resolved and read the way the typed
// getters read them; every condition's expression on its own; and the kept copy.
#include "config/data_config.h"
#include "fuzz_target.h"
#include "platform/services/remote_config_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const services::ValueRules rules =
      services::MakeValueRules(DataConfig::InAppDefaults(), DataConfig::RemoteBounds());
  std::string_view text = AsText(data, size);
  std::string error;
  auto values = services::ParseRemoteDocument(text, error);
  if (!values && error.empty()) __builtin_trap();
  if (values) {
    for (const services::RefusedValue& r : services::CheckValues(*values, rules)) r.Describe();
    for (const auto& [key, value] : *values) {
      services::ConfigValue v{value, services::ValueSource::Remote};
      v.LongValue();
      v.DoubleValue();
      v.BooleanValue();
    }
  }
  if (auto t = services::ParseRemoteTemplate(text, error)) {
    services::TargetingContext context;
    context.userProperties.emplace("seed", "7");
    context.os = "linux";
    context.language = "de";
    context.appVersion = "1.2.3";
    context.installId = 12345;
    services::ResolveTemplate(*t, context);
    services::ResolveTemplate(*t, {});  // nothing known: undecided conditions
    services::TemplateText(*t);
  }
  if (auto e = services::ConditionExpression::Parse(text, error)) e->Evaluate({});
  services::ParseStoredValues(text);
  return 0;
}
