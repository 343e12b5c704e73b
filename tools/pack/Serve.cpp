/*
 * Serves a folder over HTTP until a signal, a deadline or a failed listen ends it. The calling
 * thread blocks in the listen loop while a second thread waits for the reason to stop and then
 * calls stop() on the server, which makes the loop return.
 */
#include "Serve.h"

#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "Command.h"

namespace pack {

namespace {

// The whole text has to be a number from 0 to 65535: "80x" parses as 80 but leaves the x unread,
// so it is refused, as is an empty text. 0 passes and means any free port.
int Port(const std::string& text) {
  int port = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
    throw std::runtime_error("--port needs a port number, not \"" + text + "\"");
  }
  return port;
}

}  // namespace

int Serve(const std::vector<std::string>& args) {
  Options o(args, {"log"});
  o.Allow({"root", "host", "port", "exit-after", "log"});
  const std::filesystem::path root = o.Require("root");
  if (!std::filesystem::is_directory(root)) throw std::runtime_error("no folder " + root.string());
  const std::string host = o.Get("host").value_or("127.0.0.1");
  const int wanted = Port(o.Get("port").value_or("0"));
  double exitAfter = 0;
  if (auto text = o.Get("exit-after")) exitAfter = std::stod(*text);

  httplib::Server server;
  if (!server.set_mount_point("/", root.string())) throw std::runtime_error("cannot serve " + root.string());
  for (const ServeRoute& route : ServeRoutes()) {
    if (route.method == "POST") {
      server.Post(route.pattern, route.handler);
    } else {
      server.Get(route.pattern, route.handler);
    }
  }
  if (o.Has("log")) {
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
      std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.target.c_str(), res.status);
    });
  }

  // SIGINT and SIGTERM stop the server; every thread it starts inherits the blocked mask, so
  // only the waiter below takes them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // Both ways of binding give -1 on failure, so one check covers them.
  const int port = wanted == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, wanted) ? wanted : -1);
  if (port <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(wanted));
  std::printf("outpost-pack serve listening on %s:%d\n", host.c_str(), port);
  // Into a pipe stdout is block-buffered; without the flush a waiting parent process would not see
  // the port.
  std::fflush(stdout);

  std::atomic<bool> ended{false};
  std::thread waiter([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(exitAfter);
    const timespec tick{0, 100'000'000};
    // Waits in slices of 0.1 s, so that `ended` and the deadline are looked at between signals; an
    // exitAfter of 0 or less sets no deadline.
    while (!ended && (exitAfter <= 0 || std::chrono::steady_clock::now() < deadline)) {
      if (sigtimedwait(&stopSignals, nullptr, &tick) > 0) break;
    }
    server.stop();
  });
  const bool listened = server.listen_after_bind();
  // Lets the waiter finish when listening ended by itself; join() would otherwise wait for a
  // signal or the deadline.
  ended = true;
  waiter.join();
  return listened ? 0 : 1;
}

}  // namespace pack
