#include "platform/services/remote_config_document.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace services {
namespace {

using nlohmann::json;

// A flat value's text: numbers and switches as they are written, text as it is.
bool FlatText(const json& v, std::string& out) {
  if (v.is_string()) {
    out = v.get<std::string>();
  } else if (v.is_boolean()) {
    out = v.get<bool>() ? "true" : "false";
  } else if (v.is_number_integer() || v.is_number_unsigned()) {
    out = v.dump();
  } else if (v.is_number_float()) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.get<double>());
    out = ec == std::errc() ? std::string(buf, end) : v.dump();
  } else {
    return false;
  }
  return true;
}

bool IsNumber(std::string_view s) {
  double d = 0;
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  return ec == std::errc() && end == s.data() + s.size();
}

bool IsSwitch(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"true", "false", "1", "0", "yes", "no", "on", "off", "t", "f", "y", "n"})
    if (s == word) return true;
  return false;
}

}  // namespace

std::optional<RemoteValues> ParseRemoteDocument(std::string_view text, std::string& error) {
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "the document is not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "the document is not a JSON object";
    return std::nullopt;
  }
  RemoteValues values;
  if (doc.contains("parameters")) {
    const json& params = doc["parameters"];
    if (!params.is_object()) {
      error = "\"parameters\" is not an object";
      return std::nullopt;
    }
    for (auto& [key, param] : params.items()) {
      const json* def =
          param.is_object() && param.contains("defaultValue") ? &param["defaultValue"] : nullptr;
      if (!def || !def->is_object()) {
        error = "parameter \"" + key + "\" has no defaultValue object";
        return std::nullopt;
      }
      // A parameter that defers to the in-app default delivers nothing.
      if (def->value("useInAppDefault", false)) continue;
      auto it = def->find("value");
      if (it == def->end() || !it->is_string()) {
        error = "parameter \"" + key + "\" has no string value";
        return std::nullopt;
      }
      values[key] = it->get<std::string>();
    }
    return values;
  }
  for (auto& [key, v] : doc.items()) {
    std::string textValue;
    if (!FlatText(v, textValue)) {
      error = "value of \"" + key + "\" is not a number, switch or text";
      return std::nullopt;
    }
    values[key] = std::move(textValue);
  }
  return values;
}

bool CheckValueForms(const RemoteValues& values,
                     const std::map<std::string, DefaultValue>& defaults, std::string& error) {
  for (const auto& [key, text] : values) {
    auto it = defaults.find(key);
    if (it == defaults.end() || text.empty()) continue;
    bool ok = true;
    const char* form = "";
    // Whole-number defaults also cover the speed factors, which are read as decimals.
    if (std::holds_alternative<int64_t>(it->second) || std::holds_alternative<double>(it->second)) {
      ok = IsNumber(text);
      form = "a number";
    } else if (std::holds_alternative<bool>(it->second)) {
      ok = IsSwitch(text);
      form = "a switch (true or false)";
    }
    if (!ok) {
      error = "value \"" + text + "\" of \"" + key + "\" is not " + form;
      return false;
    }
  }
  return true;
}

}  // namespace services
