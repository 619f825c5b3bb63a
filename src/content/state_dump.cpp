/*
 * Gathers the run's state into one JSON object and can write it to a file. Preferences are copied
 * with their stored types, and each row of the tuning table is resolved through DataConfig.
 * WriteStateDump is the dump turned into text, so both show the same data.
 */
#include "content/state_dump.h"

#include "config/data_config.h"
#include "platform/engine/durable_file.h"
#include "platform/engine/prefs/prefs.h"
#include "services/third_party_sdk.h"

namespace content {

nlohmann::json DumpState(engine::World& world) {
  // The preference and tuning calls below take no world, so this one is made current first; it is
  // still current on return.
  world.MakeCurrent();
  nlohmann::json prefs = nlohmann::json::object();
  for (const auto& entry : engine::PlayerPrefs::Store().Entries()) {
    switch (entry.type) {
      case engine::PrefsStore::Type::Int:
        prefs[entry.key] = entry.intValue;
        break;
      case engine::PrefsStore::Type::Float:
        prefs[entry.key] = entry.floatValue;
        break;
      case engine::PrefsStore::Type::String:
        prefs[entry.key] = entry.text;
        break;
    }
  }
  nlohmann::json tuning = nlohmann::json::object();
  // Which of the remote template's conditions gave a value, by the tuning
  // value's name: a simulation groups its players into cohorts by these.
  nlohmann::json conditionOf = nlohmann::json::object();
  for (const TuningValue& v : DataConfig::Table()) {
    std::string name(v.name);
    // A name goes in only when a condition gave its value; one absent from "value_conditions" had
    // none.
    if (std::string c = DataConfig::ResolvedCondition(v); !c.empty()) conditionOf[name] = c;
    switch (v.type) {
      case TuningType::Int:
        tuning[name] = DataConfig::ResolveInt(v);
        break;
      case TuningType::Float:
        tuning[name] = DataConfig::ResolveFloat(v);
        break;
      case TuningType::Bool:
        tuning[name] = DataConfig::ResolveBool(v);
        break;
      case TuningType::String:
        tuning[name] = DataConfig::ResolveString(v);
        break;
    }
  }
  return {{"scene", world.activeSceneName()},
          {"frame", world.time().frameCount},
          {"time", world.time().time},
          {"prefs", prefs},
          {"tuning", tuning},
          {"remote_config",
           {{"version", ThirdPartySDK::RemoteVersion()},
            {"true_conditions", ThirdPartySDK::RemoteTrueConditions()},
            {"value_conditions", conditionOf}}}};
}

bool WriteStateDump(engine::World& world, const std::filesystem::path& file, std::string& error) {
  // An indent of two with the library's sorted keys keeps two dumps easy to compare line by line.
  // The write's result and `error` pass straight through.
  return engine::WriteFileDurably(file, DumpState(world).dump(2) + "\n", error);
}

}  // namespace content
