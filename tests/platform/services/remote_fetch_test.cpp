// The fetch itself: one deadline for the whole answer, caps on what is read,
// and a service that can be dropped while a server still holds its worker.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/engine/log.h"
#include "platform/services/desktop_remote_config.h"
#include "raw_server.h"
#include "temp_dir.h"

using namespace services;

namespace {

using Clock = std::chrono::steady_clock;

// Steady clock, so a change of the system time during a test can't stretch or shrink a measured
// wait.
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Fetched {
  std::optional<TaskOutcome> outcome;
  double seconds = 0;
  std::string adInterval;  // the active value after activation
};

// Runs one fetch the way a game loop would: start it, then call Poll until the callback has filled
// the outcome. The loop gives up after 20 s, so a callback that never comes leaves the outcome
// empty, and the caller's comparison fails instead of the test hanging.
Fetched Fetch(DesktopRemoteConfig& rc) {
  Fetched f;
  auto start = Clock::now();
  rc.FetchAsync(0, [&](TaskOutcome o) { f.outcome = o; });
  while (!f.outcome && SecondsSince(start) < 20) {
    rc.Poll(SecondsSince(start));
    // The sleep keeps the loop from spinning; it is skipped once the outcome is in, so it adds
    // nothing to the measured time.
    if (!f.outcome) usleep(2000);
  }
  f.seconds = SecondsSince(start);
  // Activation is asked for even after a failed fetch, so adInterval shows what the game would
  // really use then: the default if nothing was fetched.
  rc.ActivateAsync(nullptr);
  rc.Poll(0);
  f.adInterval = rc.GetValue("AdInterval").text;
  return f;
}

DesktopRemoteConfigOptions Options(const std::string& source, const ServicesTempDir& dir) {
  DesktopRemoteConfigOptions o;
  o.source = source;
  o.dataDir = dir.path / "data";
  // The "within 1 s" texts expected in the warnings below depend on this value.
  o.deadlineSeconds = 1;
  return o;
}

// Leaves the header block open: the caller adds any further fields and the blank line that ends
// it.
std::string Header(const std::string& more = "") {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + more;
}

TEST(RemoteFetch, MisbehavingServersEndByTheDeadlineOrTheCaps) {
  struct Case {
    const char* name;
    RawServer::Behaviour serve;
    const char* why;  // in the warning
  };
  std::vector<Case> cases = {
      {"accepts and never answers",
       [](int, const std::atomic<bool>& stop) { RawServer::Pause(stop, 10'000); },
       "no complete answer within 1 s"},
      {"trickles the body",
       [](int fd, const std::atomic<bool>& stop) {
         // One byte every 150 ms is about 6 of the 100 announced bytes in a second. Data keeps
         // arriving, so a limit on the silence between reads would not end this; only a deadline
         // over the whole answer does.
         RawServer::Send(fd, Header("Content-Length: 100\r\n\r\n"));
         while (RawServer::Pause(stop, 150)) RawServer::Send(fd, " ");
       },
       "no complete answer within 1 s"},
      {"trickles the headers",
       [](int fd, const std::atomic<bool>& stop) {
         // The X-Slow line is never finished, so the client doesn't even reach the end of the
         // headers.
         RawServer::Send(fd, "HTTP/1.1 200 OK\r\nX-Slow: ");
         while (RawServer::Pause(stop, 150)) RawServer::Send(fd, "a");
       },
       "no complete answer within 1 s"},
      {"sends headers without end",
       [](int fd, const std::atomic<bool>& stop) {
         RawServer::Send(fd, "HTTP/1.1 200 OK\r\n");
         // Each line is 1012 bytes (10 + 1000 + 2), so a little over a thousand of them pass 1 MB.
         std::string line = "X-Filler: " + std::string(1000, 'a') + "\r\n";
         // The loop ends when the client hangs up and send fails. MSG_NOSIGNAL turns that into an
         // error return; without it SIGPIPE could kill the test process.
         while (!stop && send(fd, line.data(), line.size(), MSG_NOSIGNAL) > 0) {
         }
       },
       "headers over 1 MB"},
      {"announces a body over the cap",
       [](int fd, const std::atomic<bool>&) {
         // Announces 100 MB but sends a single byte of it, so the expected warning has to come
         // from the announced length, not from counting what arrived.
         RawServer::Send(fd, Header("Content-Length: 104857600\r\n\r\n{"));
       },
       "document over 1 MB"},
      {"sends a body without end",
       [](int fd, const std::atomic<bool>& stop) {
         // Neither a length nor chunking is given, so the body would last until the connection
         // closes and only counting can stop it: 16 blocks of 64 KB reach 1 MB.
         RawServer::Send(fd, Header("\r\n{\"AdInterval\": \""));
         std::string block(64 * 1024, '9');
         while (!stop && send(fd, block.data(), block.size(), MSG_NOSIGNAL) > 0) {
         }
       },
       "document over 1 MB"},
      {"sends chunks without end",
       [](int fd, const std::atomic<bool>& stop) {
         RawServer::Send(fd, Header("Transfer-Encoding: chunked\r\n\r\n"));
         // The chunk size line is hexadecimal: 10000 there is the 0x10000 (65536) spaces that
         // follow.
         std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
         while (!stop && send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
         }
       },
       "document over 1 MB"},
  };
  // The warnings are expected here, so they are kept off the console and read through LogCapture
  // instead.
  engine::Debug::SetConsoleEnabled(false);
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawServer server(c.serve);
    ServicesTempDir dir;
    engine::LogCapture log;
    DesktopRemoteConfig rc(Options(server.url(), dir));
    rc.SetDefaults({{"AdInterval", int64_t{15000}}});
    Fetched f = Fetch(rc);
    EXPECT_EQ(f.outcome, TaskOutcome::Faulted);
    EXPECT_LT(f.seconds, 2.5);  // the deadline, the main thread's grace and some slack
    // Exactly one warning per failed fetch; on a mismatch the last captured line is printed.
    EXPECT_EQ(log.Count(c.why), 1) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_EQ(f.adInterval, "15000");
    EXPECT_FALSE(rc.HasPendingWork());
  }
  engine::Debug::SetConsoleEnabled(true);
}

TEST(RemoteFetch, RedirectAndChunkedAnswerAreRead) {
  RawServer server([](int fd, const std::atomic<bool>&) {
    char request[4096];
    ssize_t n = recv(fd, request, sizeof request, 0);
    // A failed recv returns -1, which as a size would be enormous; it becomes an empty request
    // instead.
    std::string first(request, n > 0 ? static_cast<size_t>(n) : 0);
    // The space after /rc ends the path, so only that exact path is redirected; the follow-up
    // request falls through to the document.
    if (first.rfind("GET /rc ", 0) == 0) {
      RawServer::Send(fd, "HTTP/1.1 302 Found\r\nLocation: /real\r\nContent-Length: 0\r\n\r\n");
      return;
    }
    // Chunks of 7, 0xB (11, with an extension to be ignored) and 3 bytes join to {"AdInterval":
    // 20000}. The cuts fall inside the key and inside the number, so a reader that mishandles a
    // chunk border cannot get 20000.
    RawServer::Send(fd, Header("Transfer-Encoding: chunked\r\n\r\n") + "7\r\n{\"AdInt\r\n" +
                            "B;x=1\r\nerval\": 200\r\n" + "3\r\n00}\r\n0\r\n\r\n");
  });
  ServicesTempDir dir;
  DesktopRemoteConfig rc(Options(server.url(), dir));
  rc.SetDefaults({{"AdInterval", int64_t{15000}}});
  Fetched f = Fetch(rc);
  EXPECT_EQ(f.outcome, TaskOutcome::Completed);
  EXPECT_EQ(f.adInterval, "20000");
}

TEST(RemoteFetch, DroppingTheServiceDoesNotWaitForTheServer) {
  RawServer server([](int, const std::atomic<bool>& stop) { RawServer::Pause(stop, 10'000); });
  ServicesTempDir dir;
  DesktopRemoteConfigOptions slow = Options(server.url(), dir);
  // With a 30 s deadline and a server silent for 10 s, neither can end the fetch early, so a reset
  // that waited for either would break the 0.5 s limit.
  slow.deadlineSeconds = 30;
  auto rc = std::make_unique<DesktopRemoteConfig>(slow);
  rc->FetchAsync(0, nullptr);
  // Gives the fetch time to get under way before the service is dropped; the next check confirms
  // it is still pending.
  usleep(50'000);
  EXPECT_TRUE(rc->HasPendingWork());
  auto start = Clock::now();
  rc.reset();  // as at quit
  EXPECT_LT(SecondsSince(start), 0.5);
}

TEST(RemoteFetch, DocumentsOverTheCapAreRefusedAndNotKept) {
  ServicesTempDir dir;
  engine::Debug::SetConsoleEnabled(false);
  engine::LogCapture log;
  // The padding alone is 1 MB and the rest takes it just over. The JSON is well formed, so size is
  // the only ground for refusing it.
  std::string big = "{\"AdInterval\": 20000, \"Pad\": \"" + std::string(1 << 20, 'x') + "\"}";
  DesktopRemoteConfig rc(Options(dir.Write("big.json", big).string(), dir));
  rc.SetDefaults({{"AdInterval", int64_t{15000}}});
  Fetched f = Fetch(rc);
  EXPECT_EQ(f.outcome, TaskOutcome::Faulted);
  EXPECT_EQ(log.Count("over 1 MB"), 1);
  EXPECT_EQ(f.adInterval, "15000");

  // A kept file that big (written by an older build) is not read at the next start.
  std::filesystem::create_directories(dir.path / "data");
  // Valid content with a different value, padded to 3 MB: reading 15000 afterwards shows that the
  // file was passed over and not merely unparsable.
  dir.Write("data/remote_config.json", "{\"values\": {\"AdInterval\": \"20000\", \"Pad\": \"" +
                                           std::string(3 << 20, 'x') + "\"}}");
  // Drops the first service's warning, so the count below belongs to the second one alone.
  log.Clear();
  DesktopRemoteConfig next(Options("", dir));
  next.SetDefaults({{"AdInterval", int64_t{15000}}});
  EXPECT_EQ(next.GetValue("AdInterval").text, "15000");
  EXPECT_EQ(log.Count("over 2 MB"), 1);
  engine::Debug::SetConsoleEnabled(true);
}

}  // namespace
