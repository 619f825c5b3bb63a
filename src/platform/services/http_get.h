// One blocking HTTP(S) GET, for worker threads. Only http:// and https://
// addresses are accepted.
#pragma once

#include <string>

namespace services {

struct HttpResult {
  bool ok = false;  // a response arrived
  int status = 0;   // its HTTP status
  std::string body;
  std::string error;          // why no response arrived
  int retryAfterSeconds = 0;  // from a Retry-After header, 0 when none
};

HttpResult HttpGet(const std::string& url, double timeoutSeconds);

// True for an address this game may fetch: http:// or https:// and a host.
bool IsHttpUrl(const std::string& url);

}  // namespace services
