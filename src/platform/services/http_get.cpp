// The only file that includes cpp-httplib: it costs seconds per translation unit.
#include "platform/services/http_get.h"

#include <httplib.h>

#include <cstdlib>

namespace services {
namespace {

bool SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  std::string kind = url.substr(0, scheme);
  if (kind != "http" && kind != "https") return false;
  size_t slash = url.find('/', scheme + 3);
  origin = url.substr(0, slash);
  path = slash == std::string::npos ? "/" : url.substr(slash);
  return origin.size() > scheme + 3;
}

}  // namespace

bool IsHttpUrl(const std::string& url) {
  std::string origin, path;
  return SplitUrl(url, origin, path);
}

HttpResult HttpGet(const std::string& url, double timeoutSeconds) {
  HttpResult result;
  std::string origin, path;
  if (!SplitUrl(url, origin, path)) {
    result.error = "not an http(s) address";
    return result;
  }
  httplib::Client client(origin);
  auto seconds = static_cast<time_t>(timeoutSeconds);
  auto micros = static_cast<time_t>((timeoutSeconds - static_cast<double>(seconds)) * 1e6);
  client.set_connection_timeout(seconds, micros);
  client.set_read_timeout(seconds, micros);
  client.set_follow_location(true);
  auto response = client.Get(path);
  if (!response) {
    result.error = httplib::to_string(response.error());
    return result;
  }
  result.ok = true;
  result.status = response->status;
  result.body = response->body;
  if (response->has_header("Retry-After"))
    result.retryAfterSeconds = std::atoi(response->get_header_value("Retry-After").c_str());
  return result;
}

}  // namespace services
