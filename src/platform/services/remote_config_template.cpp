/*
 * Turns a JSON document into a RemoteTemplate, writes one back as JSON, and works out which value
 * each parameter takes for one player. ParseRemoteTemplate sends a document with template members
 * through TemplateReader and reads any other object as flat default values. A refusal travels back
 * as a false or empty return, with its reason in the caller's `error`. ResolveTemplate evaluates
 * the conditions once, then walks them in list order for each key, falling back to the default
 * layer.
 */
#include "platform/services/remote_config_template.h"

#include "platform/services/remote_config.h"

#include <nlohmann/json.hpp>

namespace services {
namespace {

using nlohmann::json;

// A flat value's text: numbers and switches as they are written, text as it is.
bool FlatText(const json& v, std::string& out) {
  if (v.is_string()) {
    out = v.get_ref<const std::string&>();
  } else if (v.is_boolean()) {
    out = v.get<bool>() ? "true" : "false";
  } else if (v.is_number_unsigned()) {
    // Unsigned has to be tested before integer, because the library counts unsigned numbers as
    // integers too. Read as int64_t, 18446744073709551615 would come out as "-1".
    out = std::to_string(v.get<uint64_t>());
  } else if (v.is_number_integer()) {
    out = std::to_string(v.get<int64_t>());
  } else if (v.is_number_float()) {
    out = DefaultText(v.get<double>());  // the shortest text that reads back the same
  } else {
    // Null, lists and objects have no flat text; `out` is left as it was.
    return false;
  }
  return true;
}

// The text is not escaped, so the result suits messages, not JSON.
std::string Quoted(std::string_view s) {
  std::string out(1, '"');
  out.append(s).push_back('"');
  return out;
}

// One value object, {"value": "text"} or {"useInAppDefault": true}, into `layer`.
bool ReadValue(const json& v, const std::string& key, std::string_view what, ValueLayer& layer,
               std::string& error) {
  if (!v.is_object()) {
    error = std::string(what) + " of parameter " + Quoted(key) + " is not an object";
    return false;
  }
  auto useDefault = v.find("useInAppDefault");
  if (useDefault != v.end()) {
    if (!useDefault->is_boolean()) {
      error = "\"useInAppDefault\" of parameter " + Quoted(key) + " is not true or false";
      return false;
    }
    // True wins over any "value" beside it, which is then not even checked. False falls through,
    // so {"useInAppDefault": false, "value": "5"} gives "5".
    if (useDefault->get<bool>()) {
      layer.inAppDefault.insert(key);
      return true;
    }
  }
  auto value = v.find("value");
  // Only strings pass here, unlike in a flat document: {"value": 5} is refused, while {"value":
  // ""} is kept as an empty text.
  if (value == v.end() || !value->is_string()) {
    error = "parameter " + Quoted(key) + " has no string value";
    return false;
  }
  layer.values[key] = value->get_ref<const std::string&>();
  return true;
}

// Reads one document per instance, since places_ gathers keys across the top level and all groups.
// After a false return the template is partly filled and must be dropped, as ParseRemoteTemplate
// does.
class TemplateReader {
 public:
  explicit TemplateReader(std::string& error) : error_(error) {}

  bool Read(const json& doc, RemoteTemplate& t) {
    ReadVersion(doc, t);
    // Conditions come before parameters because ReadConditional looks names up in t.conditions.
    // The other way round, every conditional value would be passed over with a note.
    if (!ReadConditions(doc, t)) return false;
    if (auto params = doc.find("parameters"); params != doc.end()) {
      if (!params->is_object()) return Fail("\"parameters\" is not an object");
      if (!ReadParameters(*params, "", t)) return false;
    }
    auto groups = doc.find("parameterGroups");
    if (groups == doc.end()) return true;
    if (!groups->is_object()) return Fail("\"parameterGroups\" is not an object");
    for (auto g = groups->begin(); g != groups->end(); ++g) {
      if (!g.value().is_object()) return Fail("group " + Quoted(g.key()) + " is not an object");
      auto params = g.value().find("parameters");
      // A group without parameters is allowed and adds nothing.
      if (params == g.value().end()) continue;
      if (!params->is_object())
        return Fail("\"parameters\" of group " + Quoted(g.key()) + " is not an object");
      if (!ReadParameters(*params, g.key(), t)) return false;
    }
    return true;
  }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  static void ReadVersion(const json& doc, RemoteTemplate& t) {
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_object()) return;
    auto number = version->find("versionNumber");
    // The result is ignored on purpose of leniency: 12 and "12" both give "12", and any other type
    // leaves the version empty without refusing the document.
    if (number != version->end()) FlatText(*number, t.version);
  }

  bool ReadConditions(const json& doc, RemoteTemplate& t) {
    auto list = doc.find("conditions");
    if (list == doc.end()) return true;
    if (!list->is_array()) return Fail("\"conditions\" is not a list");
    for (size_t i = 0; i < list->size(); ++i) {
      const json& c = (*list)[i];
      // For an entry that is no object, end() only fills the variable; the test below checks
      // is_object() first, so `name` is read only when it was found.
      auto name = c.is_object() ? c.find("name") : c.end();
      if (!c.is_object() || name == c.end() || !name->is_string() ||
          name->get_ref<const std::string&>().empty())
        return Fail("condition " + std::to_string(i + 1) + " has no name");
      RemoteCondition condition;
      condition.name = name->get<std::string>();
      // Names must be unique because the conditional layers are keyed by name: two conditions
      // sharing one would share a layer as well.
      for (const RemoteCondition& earlier : t.conditions)
        if (earlier.name == condition.name)
          return Fail("condition " + Quoted(condition.name) + " is listed twice");
      auto expression = c.find("expression");
      if (expression != c.end() && expression->is_string()) {
        condition.expression = expression->get<std::string>();
        // A failed parse does not refuse the document. The condition stays in the list with a null
        // `parsed`, which EvaluateConditions answers as false and Problems reports.
        condition.parsed = ConditionExpression::Parse(condition.expression, condition.error);
      } else {
        condition.error = "it has no expression";
      }
      t.conditions.push_back(std::move(condition));
    }
    return true;
  }

  bool Known(const RemoteTemplate& t, const std::string& condition) const {
    for (const RemoteCondition& c : t.conditions)
      if (c.name == condition) return true;
    return false;
  }

  bool ReadParameters(const json& params, const std::string& group, RemoteTemplate& t) {
    for (auto it = params.begin(); it != params.end(); ++it) {
      const std::string& key = it.key();
      std::string place = group.empty() ? "\"parameters\"" : "group " + Quoted(group);
      // Catches a key in two groups, or in a group and at the top level. A repeat inside one JSON
      // object does not reach this test, as the parser keeps a single entry for it.
      if (auto seen = places_.find(key); seen != places_.end())
        return Fail("parameter " + Quoted(key) + " is both in " + seen->second + " and in " +
                    place);
      places_[key] = place;
      if (!group.empty()) t.groupOf[key] = group;
      const json& param = it.value();
      if (!param.is_object()) return Fail("parameter " + Quoted(key) + " is not an object");
      auto conditional = param.find("conditionalValues");
      bool hasConditional = conditional != param.end();
      if (hasConditional && !ReadConditional(*conditional, key, t)) return false;
      auto def = param.find("defaultValue");
      if (def == param.end() || !def->is_object()) {
        // Only conditional values: everyone else keeps the game's default.
        if (hasConditional && def == param.end()) {
          // Recording the key keeps it in Keys() even if all its conditional values were passed
          // over for unlisted conditions.
          t.defaults.inAppDefault.insert(key);
          continue;
        }
        // Also reached when defaultValue is present but not an object, whether or not there are
        // conditional values.
        return Fail("parameter " + Quoted(key) + " has no defaultValue object");
      }
      if (!ReadValue(*def, key, "defaultValue", t.defaults, error_)) return false;
    }
    return true;
  }

  bool ReadConditional(const json& values, const std::string& key, RemoteTemplate& t) {
    if (!values.is_object())
      return Fail("\"conditionalValues\" of parameter " + Quoted(key) + " is not an object");
    for (auto c = values.begin(); c != values.end(); ++c) {
      // An unlisted condition costs only a note. The value is skipped before ReadValue, so its
      // shape is not checked either.
      if (!Known(t, c.key())) {
        t.notes.push_back("parameter " + Quoted(key) + " has a value for condition " +
                          Quoted(c.key()) + ", which the document does not list; it is never used");
        continue;
      }
      // The index creates the condition's layer at its first value; later parameters add to the
      // same layer.
      if (!ReadValue(c.value(), key, "the value for " + Quoted(c.key()), t.conditional[c.key()],
                     error_))
        return false;
    }
    return true;
  }

  std::string& error_;
  std::map<std::string, std::string> places_;  // where each parameter was read, for duplicates
};

bool LooksLikeTemplate(const json& doc) {
  // These three count whatever their type, so a wrongly typed one reaches the reader and is
  // refused with a reason.
  for (const char* member : {"parameters", "parameterGroups", "conditions"})
    if (doc.contains(member)) return true;
  auto version = doc.find("version");
  // Requiring an object lets a flat document have its own "version" key: {"version": "3"} stays a
  // plain value.
  return version != doc.end() && version->is_object();
}

json ValueJson(const ValueLayer& layer, const std::string& key) {
  // A key missing from the layer is written as the in-app default, which is what a parameter with
  // conditional values only needs.
  if (auto it = layer.values.find(key); it != layer.values.end()) return {{"value", it->second}};
  return {{"useInAppDefault", true}};
}

}  // namespace

std::set<std::string> RemoteTemplate::Keys() const {
  // The set removes repeats between layers and sorts the keys, so resolving and writing go through
  // them in the same order.
  std::set<std::string> keys(defaults.inAppDefault);
  for (const auto& [key, text] : defaults.values) keys.insert(key);
  for (const auto& [name, layer] : conditional) {
    for (const auto& [key, text] : layer.values) keys.insert(key);
    keys.insert(layer.inAppDefault.begin(), layer.inAppDefault.end());
  }
  return keys;
}

// Counts texts, not keys: a parameter with a default text and texts for two conditions adds 3.
size_t RemoteTemplate::ValueCount() const {
  size_t n = defaults.values.size();
  for (const auto& [name, layer] : conditional) n += layer.values.size();
  return n;
}

std::vector<std::string> RemoteTemplate::Problems() const {
  std::vector<std::string> lines;
  for (const RemoteCondition& c : conditions)
    if (!c.parsed)
      lines.push_back("condition " + Quoted(c.name) + " cannot be read (" + c.error +
                      (c.expression.empty() ? "" : ": " + Quoted(c.expression)) +
                      "); it is false for every player");
  lines.insert(lines.end(), notes.begin(), notes.end());
  return lines;
}

std::optional<RemoteTemplate> ParseRemoteTemplate(std::string_view text, std::string& error) {
  // Every member's type is checked before it is read, so nothing below should
  // throw; the catch keeps it so for whatever the library might still raise.
  try {
    // With exceptions off, a syntax error gives a discarded value instead of a throw.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
      error = "the document is not JSON";
      return std::nullopt;
    }
    if (!doc.is_object()) {
      error = "the document is not a JSON object";
      return std::nullopt;
    }
    RemoteTemplate t;
    if (LooksLikeTemplate(doc)) {
      if (!TemplateReader(error).Read(doc, t)) return std::nullopt;
      return t;
    }
    // One unreadable member refuses the whole flat document. An empty object succeeds and gives a
    // template without values.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      std::string value;
      if (!FlatText(it.value(), value)) {
        error = "value of " + Quoted(it.key()) + " is not a number, switch or text";
        return std::nullopt;
      }
      t.defaults.values[it.key()] = std::move(value);
    }
    return t;
  } catch (const std::exception& e) {
    error = std::string("the document cannot be read: ") + e.what();
  }
  return std::nullopt;
}

RemoteTemplate TemplateFromValues(RemoteValues values) {
  RemoteTemplate t;
  t.defaults.values = std::move(values);
  return t;
}

std::string TemplateText(const RemoteTemplate& t) {
  json doc = json::object();
  if (!t.version.empty()) doc["version"] = {{"versionNumber", t.version}};
  json conditions = json::array();
  // The list's order decides which condition wins, so it is written as an array; the layers
  // themselves are sorted by name and could not restore it.
  for (const RemoteCondition& c : t.conditions)
    conditions.push_back({{"name", c.name}, {"expression", c.expression}});
  if (!t.conditions.empty()) doc["conditions"] = conditions;
  json params = json::object();
  for (const std::string& key : t.Keys()) {
    json param = {{"defaultValue", ValueJson(t.defaults, key)}};
    for (const auto& [name, layer] : t.conditional)
      if (layer.Has(key)) param["conditionalValues"][name] = ValueJson(layer, key);
    params[key] = param;
  }
  // Written even when empty, so LooksLikeTemplate recognises the text when it is read back.
  doc["parameters"] = params;
  return doc.dump();
}

std::vector<Truth> EvaluateConditions(const RemoteTemplate& t, const TargetingContext& context) {
  std::vector<Truth> truths;
  // An unreadable condition still gets an entry, so that truths[i] belongs to t.conditions[i], as
  // ResolveTemplate relies on.
  for (const RemoteCondition& c : t.conditions)
    truths.push_back(c.parsed ? c.parsed->Evaluate(context) : Truth::False);
  return truths;
}

Resolution ResolveTemplate(const RemoteTemplate& t, const TargetingContext& context) {
  std::vector<Truth> truths = EvaluateConditions(t, context);
  Resolution out;
  for (const std::string& key : t.Keys()) {
    ResolvedValue resolved;
    const ValueLayer* from = &t.defaults;
    for (size_t i = 0; i < t.conditions.size(); ++i) {
      auto layer = t.conditional.find(t.conditions[i].name);
      // A condition that is false or does not name this key has no say, and is not listed as
      // undecided.
      if (truths[i] == Truth::False || layer == t.conditional.end() || !layer->second.Has(key))
        continue;
      // An unknown condition is noted and the search goes on. If A is unknown and B and C are
      // true, all naming the key, the result is B's value with A undecided; C is never looked at.
      if (truths[i] == Truth::Unknown) {
        resolved.undecided.push_back(t.conditions[i].name);
        continue;
      }
      from = &layer->second;
      resolved.condition = t.conditions[i].name;
      break;
    }
    // When the chosen layer keeps the in-app default there is no text to find, so `text` stays
    // empty while `condition` still names the layer's condition.
    if (auto it = from->values.find(key); it != from->values.end()) resolved.text = it->second;
    out[key] = std::move(resolved);
  }
  return out;
}

}  // namespace services
