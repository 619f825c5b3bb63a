// The install-attribution service: an instance for an API key, and connect.
#pragma once

#include <string>
#include <vector>

namespace services {

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void Connect(const std::string& apiKey) = 0;
};

// Logs each connect (the key masked: it is a secret of the build) and counts them.
class LoggedAttribution : public Attribution {
 public:
  void Connect(const std::string& apiKey) override;
  int connects = 0;
  std::string lastKey;
};

// The last four characters of a secret, the rest as asterisks.
std::string MaskSecret(const std::string& secret);

}  // namespace services
