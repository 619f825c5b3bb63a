// Reading a remote-configuration document. Two shapes are accepted: the
// template shape {"parameters": {"Key": {"defaultValue": {"value": "15000"}}}}
// and a flat object {"Key": 15000}.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/remote_config.h"

namespace services {

using RemoteValues = std::map<std::string, std::string>;

// The values as text, or nothing with `error` saying what is wrong.
std::optional<RemoteValues> ParseRemoteDocument(std::string_view text, std::string& error);

// A value whose key has a typed in-app default must read in that type
// ("abc" for a whole number is refused). False with `error` naming the key.
bool CheckValueForms(const RemoteValues& values,
                     const std::map<std::string, DefaultValue>& defaults, std::string& error);

}  // namespace services
