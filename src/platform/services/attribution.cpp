/*
 * Records each connect in memory and logs it with a masked key.
 */
#include "platform/services/attribution.h"

#include "platform/engine/log.h"

namespace services {

std::string MaskSecret(const std::string& secret) {
  // A secret this short would otherwise be shown whole; a longer one such as "abcdef" becomes
  // "**cdef".
  if (secret.size() <= 4) return std::string(secret.size(), '*');
  return std::string(secret.size() - 4, '*') + secret.substr(secret.size() - 4);
}

void LoggedAttribution::Connect(const std::string& apiKey) {
  ++connects;
  lastKey = apiKey;
  engine::Debug::Log(engine::Str("Attribution: connect (key ", MaskSecret(apiKey), ")"));
}

}  // namespace services
