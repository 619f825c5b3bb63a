// A small HTTP/1.1 client over non-blocking sockets (and OpenSSL for https):
// every wait is a poll against the one deadline, and every byte read counts
// against a cap, which a general-purpose client does not offer.
#include "platform/services/http_get.h"

#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/engine/log.h"
#include "platform/engine/text.h"

namespace services {
namespace {

using Clock = std::chrono::steady_clock;

struct Url {
  bool https = false;
  std::string host;  // without brackets
  std::string port;
  std::string hostHeader;  // as written, for the Host line
  std::string path;
};

std::optional<Url> SplitUrl(const std::string& url) {
  size_t scheme = url.find("://");
  if (scheme == std::string::npos) return std::nullopt;
  std::string kind = url.substr(0, scheme);
  if (kind != "http" && kind != "https") return std::nullopt;
  Url u;
  u.https = kind == "https";
  size_t slash = url.find('/', scheme + 3);
  std::string authority =
      url.substr(scheme + 3, slash == std::string::npos ? std::string::npos : slash - scheme - 3);
  u.path = slash == std::string::npos ? "/" : url.substr(slash);
  // A fragment is meant for the client and is not part of an HTTP request.
  if (size_t hash = u.path.find('#'); hash != std::string::npos) u.path.resize(hash);
  // User names and passwords in an address are not supported. The empty check also keeps front()
  // below valid.
  if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
  u.hostHeader = authority;
  u.port = u.https ? "443" : "80";
  // Bracketed IPv6 hosts are handled first, because the colons inside them would otherwise be
  // taken for the one before the port.
  if (authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    u.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return std::nullopt;
      u.port = authority.substr(close + 2);
    }
  } else if (size_t colon = authority.rfind(':'); colon != std::string::npos) {
    u.host = authority.substr(0, colon);
    u.port = authority.substr(colon + 1);
  } else {
    u.host = authority;
  }
  // "host:" ends up here with an empty port and is refused. The digit check matters because
  // getaddrinfo would also accept service names as a port.
  if (u.host.empty() || u.port.empty() ||
      !std::all_of(u.port.begin(), u.port.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return u;
}

// One connection: plain or TLS, every wait bounded by the deadline.
class Connection {
 public:
  // The deadline is a point in time, not a duration, so several connections can share one.
  // `cancel` may be null; otherwise it is not owned and must outlive the connection.
  Connection(Clock::time_point deadline, const std::atomic<bool>* cancel)
      : deadline_(deadline), cancel_(cancel) {}
  // The TLS objects go before the socket they use. SSL_set_fd leaves the descriptor's ownership
  // here, so it has to be closed separately.
  ~Connection() {
    if (ssl_) SSL_free(ssl_);
    if (ctx_) SSL_CTX_free(ctx_);
    if (fd_ >= 0) close(fd_);
  }

  // Tries the addresses found for the host one after another, keeps the first socket that connects
  // and then, for https, runs the TLS handshake on it. On failure `error` tells about the last
  // attempt.
  bool Open(const Url& url, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int rc = getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &found); rc != 0) {
      error = std::string("cannot find ") + url.host + ": " + gai_strerror(rc);
      return false;
    }
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(found, freeaddrinfo);
    // Stands as the message when socket() or connect() fails at once, since those paths set none
    // of their own.
    error = "cannot connect to " + url.host;
    for (addrinfo* a = found; a; a = a->ai_next) {
      int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
      if (fd < 0) continue;
      if (connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
        // Wait polls fd_, so the candidate has to be stored there before it is known to work.
        fd_ = fd;
        if (Wait(POLLOUT, error)) {
          int soError = 0;
          socklen_t len = sizeof soError;
          // A writable socket only means that the attempt has finished; SO_ERROR tells whether it
          // succeeded.
          getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
          if (soError == 0) break;
          error = "cannot connect to " + url.host + ": " + std::strerror(soError);
        }
        // The descriptor is closed just below; left in fd_, it would be closed a second time by
        // the destructor.
        fd_ = -1;
      }
      close(fd);
      if (TimeIsUp()) break;
    }
    if (fd_ < 0) return false;
    return !url.https || StartTls(url.host, error);
  }

  // Sends all of `data`, however small the pieces the socket takes. `sent` moves only after a
  // successful write, so a TLS write that has to wait is repeated with the same arguments, as
  // OpenSSL requires.
  bool WriteAll(const std::string& data, std::string& error) {
    size_t sent = 0;
    while (sent < data.size()) {
      long n = 0;
      if (ssl_) {
        n = SSL_write(ssl_, data.data() + sent, static_cast<int>(data.size() - sent));
        if (n <= 0 && !WaitTls(static_cast<int>(n), error)) return false;
      } else {
        // Without MSG_NOSIGNAL, sending to a peer that has closed would raise SIGPIPE, which by
        // default ends the process.
        n = send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno != EAGAIN && errno != EWOULDBLOCK)) {
          error = std::string("send failed: ") + std::strerror(errno);
          return false;
        }
        if (n < 0 && !Wait(POLLOUT, error)) return false;
      }
      if (n > 0) sent += static_cast<size_t>(n);
    }
    return true;
  }

  // Appends what arrives to `out`: false on error or time-out, true with
  // `closed` set once the server has closed the connection.
  bool ReadSome(std::string& out, bool& closed, std::string& error) {
    char buffer[16384];
    while (true) {
      long n = 0;
      if (ssl_) {
        // Reads before waiting: OpenSSL may already hold decrypted bytes that a poll on the socket
        // would not report.
        n = SSL_read(ssl_, buffer, sizeof buffer);
        if (n <= 0) {
          int why = SSL_get_error(ssl_, static_cast<int>(n));
          if (why == SSL_ERROR_ZERO_RETURN) {
            closed = true;
            return true;
          }
          if (why == SSL_ERROR_SYSCALL && ERR_peek_error() == 0) {
            closed = true;  // closed without a TLS goodbye: treated as an end
            return true;
          }
          if (!WaitTls(static_cast<int>(n), error)) return false;
          continue;
        }
      } else {
        n = recv(fd_, buffer, sizeof buffer, 0);
        if (n == 0) {
          closed = true;
          return true;
        }
        if (n < 0) {
          if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            error = std::string("receive failed: ") + std::strerror(errno);
            return false;
          }
          if (!Wait(POLLIN, error)) return false;
          continue;
        }
      }
      out.append(buffer, static_cast<size_t>(n));
      return true;
    }
  }

 private:
  bool TimeIsUp() const { return Clock::now() >= deadline_; }

  // Waits for the socket, in short slices so that a cancel is noticed soon.
  bool Wait(short events, std::string& error) {
    while (true) {
      if (cancel_ && cancel_->load()) {
        error = "given up";
        return false;
      }
      // The cast drops fractions, so less than one millisecond left already counts as time up.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
      if (left.count() <= 0) {
        error = "no complete answer before the deadline";
        return false;
      }
      pollfd p{fd_, events, 0};
      // With 120 ms left this polls for at most 50, 50 and about 20 ms, looking at the cancel flag
      // and the deadline before each slice.
      int rc = poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), 50)));
      // Errors and hang-ups also make poll return here; the caller's next socket call finds out
      // which it was.
      if (rc > 0) return true;
      if (rc < 0 && errno != EINTR) {
        error = std::string("poll failed: ") + std::strerror(errno);
        return false;
      }
    }
  }

  // Turns a TLS call's result into the right wait. The direction comes from OpenSSL, not from the
  // caller, because a TLS read may need to write first and the other way round. Anything but a
  // want-read or want-write is final. Call it right after the failed call, as SSL_get_error
  // depends on that thread's error queue.
  bool WaitTls(int rc, std::string& error) {
    int why = SSL_get_error(ssl_, rc);
    if (why == SSL_ERROR_WANT_READ) return Wait(POLLIN, error);
    if (why == SSL_ERROR_WANT_WRITE) return Wait(POLLOUT, error);
    unsigned long code = ERR_get_error();
    char text[256] = "TLS failed";
    if (code) ERR_error_string_n(code, text, sizeof text);
    error = text;
    return false;
  }

  bool StartTls(const std::string& host, std::string& error) {
    ctx_ = SSL_CTX_new(TLS_client_method());
    if (!ctx_) {
      error = "TLS is not available";
      return false;
    }
    SSL_CTX_set_default_verify_paths(ctx_);
    // A client does not insist on a valid certificate by default. This has to precede SSL_new,
    // which copies the context's settings.
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    ssl_ = SSL_new(ctx_);
    if (!ssl_) {
      error = "TLS is not available";
      return false;
    }
    // Names the host in the handshake, so a server with several sites can choose the matching
    // certificate.
    SSL_set_tlsext_host_name(ssl_, host.c_str());
    // Makes verification compare the certificate's name too; a valid chain alone would also admit
    // a certificate issued for another host.
    SSL_set1_host(ssl_, host.c_str());
    SSL_set_fd(ssl_, fd_);
    while (true) {
      int rc = SSL_connect(ssl_);
      if (rc == 1) return true;
      if (!WaitTls(rc, error)) {
        // The handshake error alone is general; the verify result gives the actual reason, so it
        // replaces the message.
        if (SSL_get_verify_result(ssl_) != X509_V_OK)
          error = std::string("certificate refused: ") +
                  X509_verify_cert_error_string(SSL_get_verify_result(ssl_));
        return false;
      }
    }
  }

  Clock::time_point deadline_;
  const std::atomic<bool>* cancel_;
  int fd_ = -1;
  SSL_CTX* ctx_ = nullptr;
  SSL* ssl_ = nullptr;
};

struct Head {
  int status = 0;
  std::optional<size_t> contentLength;
  bool chunked = false;
  std::string location;
  int retryAfterSeconds = 0;
};

// Reads the status line and the few headers GetOnce and HttpGet use; other headers are skipped. It
// writes only the fields it finds, so `head` must come in fresh.
bool ParseHead(const std::string& text, Head& head, std::string& error) {
  size_t lineEnd = text.find("\r\n");
  std::string statusLine = text.substr(0, lineEnd);
  // "HTTP/1.1 200" is 12 characters long and its status starts at index 9, so this length makes
  // the read at offset 9 valid.
  if (statusLine.rfind("HTTP/1.", 0) != 0 || statusLine.size() < 12) {
    error = "not an HTTP answer";
    return false;
  }
  head.status = std::atoi(statusLine.c_str() + 9);
  if (head.status < 100 || head.status > 999) {
    error = "not an HTTP answer";
    return false;
  }
  size_t at = lineEnd + 2;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 2;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = engine::AsciiLower(engine::TrimSpace(line.substr(0, colon)));
    std::string value(engine::TrimSpace(std::string_view(line).substr(colon + 1)));
    if (name == "content-length") {
      char* endp = nullptr;
      unsigned long long n = std::strtoull(value.c_str(), &endp, 10);
      // The whole value must be a number: "12, 12" or "12abc" stops at a leftover character and is
      // refused.
      if (value.empty() || *endp) {
        error = "unreadable Content-Length";
        return false;
      }
      head.contentLength = static_cast<size_t>(n);
    } else if (name == "transfer-encoding") {
      head.chunked = engine::AsciiLower(value).find("chunked") != std::string::npos;
    } else if (name == "location") {
      head.location = value;
    } else if (name == "retry-after") {
      // Retry-After may also be a date; atoi makes 0 of its leading weekday, the same as no
      // header.
      head.retryAfterSeconds = std::max(0, std::atoi(value.c_str()));
    }
  }
  return true;
}

// Incomplete asks the caller to read more and decode again; Bad can't be mended by more bytes.
enum class Chunks { Complete, Incomplete, Bad };

// Decodes a chunked body as far as it has arrived.
Chunks Dechunk(const std::string& raw, std::string& body) {
  // Each call decodes from the first chunk again. On Incomplete `body` holds the chunks that are
  // whole so far, which lets the caller apply its size cap before the end arrives.
  body.clear();
  size_t at = 0;
  while (true) {
    size_t lineEnd = raw.find("\r\n", at);
    if (lineEnd == std::string::npos) return Chunks::Incomplete;
    std::string sizeText = raw.substr(at, lineEnd - at);
    // Anything after a semicolon is a chunk extension and does not belong to the size.
    if (size_t semi = sizeText.find(';'); semi != std::string::npos) sizeText.resize(semi);
    sizeText = std::string(engine::TrimSpace(sizeText));
    char* endp = nullptr;
    unsigned long long size = std::strtoull(sizeText.c_str(), &endp, 16);
    // Sizes are hexadecimal: "1a" announces 26 bytes.
    if (sizeText.empty() || *endp) return Chunks::Bad;
    at = lineEnd + 2;
    if (size == 0) return Chunks::Complete;  // trailers are not read
    // Testing the size alone first keeps a huge value from wrapping the sum. For "5\r\nhello\r\n"
    // the data starts at 3, so 3 + 5 + 2 = 10 bytes must be there, the closing line break
    // included.
    if (size > raw.size() || raw.size() < at + size + 2) return Chunks::Incomplete;
    body.append(raw, at, size);
    at += size + 2;
  }
}

std::string Megabytes(size_t bytes) {
  return engine::Str(static_cast<double>(bytes) / (1 << 20), " MB");
}

// One request, no redirects.
HttpResult GetOnce(const Url& url, const HttpLimits& limits, Clock::time_point deadline,
                   Head& head) {
  HttpResult result;
  Connection connection(deadline, limits.cancel);
  if (!connection.Open(url, result.error)) return result;
  // Asks for identity encoding because nothing here decompresses, and for the connection to be
  // closed, which marks the end of a body sent without a length.
  std::string request = "GET " + url.path + " HTTP/1.1\r\nHost: " + url.hostHeader +
                        "\r\nUser-Agent: ember-grill\r\nAccept: application/json\r\n"
                        "Accept-Encoding: identity\r\nConnection: close\r\n\r\n";
  if (!connection.WriteAll(request, result.error)) return result;

  std::string raw;
  bool closed = false;
  size_t headEnd = std::string::npos;
  while (headEnd == std::string::npos) {
    if (closed) {
      result.error = "the connection closed before the headers ended";
      return result;
    }
    if (!connection.ReadSome(raw, closed, result.error)) return result;
    headEnd = raw.find("\r\n\r\n");
    // Once the end of the headers is found, only the bytes before it count; body bytes that came
    // in the same read are not held against this cap.
    if ((headEnd == std::string::npos ? raw.size() : headEnd) > limits.maxHeaderBytes) {
      result.error = "headers over " + Megabytes(limits.maxHeaderBytes);
      return result;
    }
  }
  if (!ParseHead(raw.substr(0, headEnd), head, result.error)) return result;
  // The read that ended the headers may have brought the start of the body, so the remainder is
  // kept.
  std::string rest = raw.substr(headEnd + 4);
  raw.clear();
  // These statuses carry no body. A 304 may still state a Content-Length, and waiting for those
  // bytes would last until the connection closed or time ran out.
  bool noBody =
      head.status == 204 || head.status == 304 || (head.status >= 100 && head.status < 200);
  if (head.contentLength && *head.contentLength > limits.maxBodyBytes) {
    result.error = "document over " + Megabytes(limits.maxBodyBytes);
    return result;
  }
  // Chunk framing adds a little to the body; the raw bytes get some room for it.
  size_t rawCap = limits.maxBodyBytes + limits.maxBodyBytes / 8 + 4096;
  std::string body;
  while (!noBody) {
    // Chunked framing goes before Content-Length, as HTTP lets Transfer-Encoding override it.
    if (head.chunked) {
      Chunks state = Dechunk(rest, body);
      if (state == Chunks::Bad) {
        result.error = "unreadable chunked body";
        return result;
      }
      if (body.size() > limits.maxBodyBytes) {
        result.error = "document over " + Megabytes(limits.maxBodyBytes);
        return result;
      }
      if (state == Chunks::Complete) break;
    } else if (head.contentLength && rest.size() >= *head.contentLength) {
      rest.resize(*head.contentLength);
      body = std::move(rest);
      break;
    } else if (closed && !head.contentLength) {
      body = std::move(rest);
      break;
    }
    // Comes after the completeness checks, so a body whose last bytes arrived together with the
    // close still counts.
    if (closed) {
      result.error = "the connection closed before the body ended";
      return result;
    }
    if (rest.size() > rawCap || (!head.chunked && rest.size() > limits.maxBodyBytes)) {
      result.error = "document over " + Megabytes(limits.maxBodyBytes);
      return result;
    }
    if (!connection.ReadSome(rest, closed, result.error)) return result;
  }
  // Set for whatever status came back, 404 and 500 included; callers have to look at `status` as
  // well.
  result.ok = true;
  result.status = head.status;
  result.body = std::move(body);
  result.retryAfterSeconds = head.retryAfterSeconds;
  return result;
}

}  // namespace

// Uses the same split as HttpGet, so both accept the same addresses; nothing is looked up or
// contacted.
bool IsHttpUrl(const std::string& url) {
  return SplitUrl(url).has_value();
}

HttpResult HttpGet(const std::string& address, const HttpLimits& limits) {
  // Fixed once, before the first request, and shared by all redirects: if the first of them uses 3
  // of 5 seconds, the rest have 2.
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(limits.deadlineSeconds));
  std::optional<Url> url = SplitUrl(address);
  HttpResult result;
  if (!url) {
    result.error = "not an http(s) address";
    return result;
  }
  for (int redirects = 0;; ++redirects) {
    Head head;
    result = GetOnce(*url, limits, deadline, head);
    bool redirect = result.ok && !head.location.empty() &&
                    (result.status == 301 || result.status == 302 || result.status == 303 ||
                     result.status == 307 || result.status == 308);
    if (!redirect) break;
    // With a limit of 5, five redirects are followed and a sixth redirect answer is the failure.
    if (redirects >= limits.maxRedirects) {
      // Starting from an empty result drops the redirect answer's ok flag, status and body.
      result = HttpResult{};
      result.error = "too many redirects";
      break;
    }
    std::optional<Url> next;
    if (head.location.front() == '/') {
      // A location that is only a path stays on the same scheme, host and port.
      next = *url;
      next->path = head.location;
    } else {
      // Other locations must be complete addresses; a relative one such as "page2" has no "://"
      // and ends in the error below.
      next = SplitUrl(head.location);
    }
    if (!next) {
      result = HttpResult{};
      result.error = "redirected to an address that is not http(s): " + head.location;
      break;
    }
    url = next;
  }
  // Matches the exact text that Wait sets, so the two strings must be changed together.
  if (result.error == "no complete answer before the deadline")
    result.error = engine::Str("no complete answer within ", limits.deadlineSeconds, " s");
  return result;
}

}  // namespace services
