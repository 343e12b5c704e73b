// outpost-server: the reference game server for development, the demo and tests.
//   outpost-server --settings PATH [--host 127.0.0.1|::1] [--port N] [--no-crypt]
//                  [--push SECONDS] [--fault MODE] [--exit-after SECONDS]
// Prints "outpost-server listening on HOST:PORT" once it accepts connections.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "net/CDefNetCryptKey.h"
#include "net/CipherSettings.h"

namespace {

// The type a signal handler may portably write; volatile makes the loop in main read it afresh
// each time.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// Returns the exit code for wrong usage, so that main can print and leave in one statement.
int Usage(const char* why) {
  std::fprintf(stderr,
               "%s\nusage: outpost-server --settings PATH [--host 127.0.0.1|::1] [--port N] [--no-crypt]\n"
               "                      [--push SECONDS] [--fault MODE] [--exit-after SECONDS]\n"
               "fault modes: none wrong-reply-length wrong-version wrong-byte-order no-reply split-writes\n"
               "             merge-frames close-mid-frame stop-reading burst-then-close flood reply-first\n"
               "             wrong-record-length\n",
               why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  outpost_server::ServerOptions options;
  std::string settingsPath;
  double exitAfter = 0;
  try {
    for (int i = 1; i < argc; ++i) {
      std::string a = argv[i];
      // Takes the argument after the current option and moves i onto it, so the loop does not read
      // it as an option. For "--port 7000" at i = 1 it returns argv[2] and leaves i at 2; the loop
      // goes on at 3. An option at the very end throws, which the catch below turns into exit code
      // 1.
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument("missing value after " + a);
        return argv[++i];
      };
      if (a == "--settings") settingsPath = value();
      else if (a == "--host") options.host = value();
      else if (a == "--port") options.port = static_cast<uint16_t>(std::stoul(value()));
      else if (a == "--no-crypt") options.encrypt = false;
      else if (a == "--push") options.pushSeconds = std::stod(value());
      else if (a == "--fault") options.fault = outpost_server::ParseFaultMode(value());
      else if (a == "--exit-after") exitAfter = std::stod(value());
      else if (a == "--help") return Usage("outpost-server: the reference game server");
      else return Usage(("unknown option " + a).c_str());
    }
    if (settingsPath.empty()) return Usage("--settings is required (the package's settings.json)");
    std::ifstream in(settingsPath);
    if (!in) throw std::runtime_error("cannot open the settings file " + settingsPath);
    nlohmann::json settings = nlohmann::json::parse(in);
    if (!settings.contains("cipher")) throw std::runtime_error(settingsPath + " has no \"cipher\" section");
    // Has to come before Start(), whose thread begins to accept clients and builds their ciphers
    // from these settings.
    NetFrameWork::CDefNetCryptKey::Configure(NetFrameWork::CipherSettings::FromJson(settings["cipher"]));

    outpost_server::GameServer server(options);
    server.Start();
    // Asks the server for the port, since options.port is still 0 when a free one was requested.
    std::printf("outpost-server listening on %s:%u\n", options.host.c_str(), server.Port());
    // Whoever starts the server through a pipe waits for this line, which would otherwise stay in
    // the buffer.
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    auto started = std::chrono::steady_clock::now();
    // The server works on its own thread; this one only polls, so a signal or the end of the time
    // is noticed within about 50 ms. With an exitAfter of 0 only a signal ends the loop.
    while (!g_stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (exitAfter > 0 && std::chrono::steady_clock::now() - started > std::chrono::duration<double>(exitAfter)) break;
    }
    // Closes the clients and joins the server's thread; the destructor's own Stop() then finds no
    // thread to join and returns at once.
    server.Stop();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "outpost-server: %s\n", e.what());
    return 1;
  }
}
