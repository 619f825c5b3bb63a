// A loopback server that answers each connection with a behaviour of the
// test's choosing over the raw socket: the misbehaving servers the remote
// configuration must survive.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class RawServer {
 public:
  // `serve` gets the connection and a flag that turns true when the test ends.
  using Behaviour = std::function<void(int fd, const std::atomic<bool>& stop)>;

  explicit RawServer(Behaviour serve) : serve_(std::move(serve)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 8);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        int fd = accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        connections_.emplace_back([this, fd] {
          serve_(fd, stop_);
          close(fd);
        });
      }
    });
  }
  ~RawServer() {
    stop_ = true;
    thread_.join();
    for (auto& c : connections_) c.join();
    close(listener_);
  }
  std::string url(const std::string& path = "/rc") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Sleeps in small steps; false once the test has ended.
  static bool Pause(const std::atomic<bool>& stop, int milliseconds) {
    for (int i = 0; i < milliseconds / 5 && !stop; ++i) usleep(5000);
    return !stop;
  }
  static void Send(int fd, const std::string& text) {
    send(fd, text.data(), text.size(), MSG_NOSIGNAL);
  }

 private:
  Behaviour serve_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<std::thread> connections_;
};
