// One HTTP(S) GET, for worker threads, with one deadline for the whole request
// (name lookup aside, which the caller bounds by abandoning the worker) and caps
// on the size of the headers and of the body, so a server that trickles bytes,
// sends headers without end or never answers cannot hold the caller or fill
// its memory. Only http:// and https:// addresses are accepted.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace services {

struct HttpLimits {
  double deadlineSeconds = 5;                 // for everything from connecting to the last byte
  size_t maxHeaderBytes = 1 << 20;            // status line and headers together
  size_t maxBodyBytes = 1 << 20;              // the body as delivered (after de-chunking)
  int maxRedirects = 5;                       // Location answers followed
  const std::atomic<bool>* cancel = nullptr;  // set from another thread: give up soon
};

struct HttpResult {
  bool ok = false;  // a response arrived
  int status = 0;   // its HTTP status
  std::string body;
  std::string error;          // why no response arrived
  int retryAfterSeconds = 0;  // from a Retry-After header, 0 when none
};

HttpResult HttpGet(const std::string& url, const HttpLimits& limits);

// True for an address this game may fetch: http:// or https:// and a host.
bool IsHttpUrl(const std::string& url);

}  // namespace services
