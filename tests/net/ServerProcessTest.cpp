// outpost-server as a program of its own: started on a free port with the same settings file
// as the client, driven by a client driver, stopped at the end.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "NetDriverHarness.h"

extern char** environ;

namespace {

class ServerProcess {
 public:
  // Every step that can fail leaves port_ at 0, so a caller checks the port alone to learn whether
  // the server came up. The constructor blocks until the child writes its first line or closes its
  // output.
  ServerProcess(const std::string& settings, std::vector<std::string> extra) {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> args = {OUTPOST_SERVER_PATH, "--settings", settings, "--port", "0", "--exit-after", "60"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not grow or change from here
    // until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its copy of the write end; while it stayed open, fgets would wait
    // forever on a child that died without printing a line.
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
    char line[256];
    if (pid_ > 0 && out_ != nullptr && std::fgets(line, sizeof line, out_) != nullptr) {
      std::string text = line;
      auto colon = text.rfind(':');
      // The port follows the last colon, so an address that has colons of its own does no harm: a
      // line ending in ":40123" gives 40123, and stoi stops at the newline.
      if (text.rfind("outpost-server listening on ", 0) == 0 && colon != std::string::npos) port_ = static_cast<uint16_t>(std::stoi(text.substr(colon + 1)));
    }
  }
  ~ServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (out_ != nullptr) fclose(out_);
  }
  uint16_t port() const { return port_; }
  // Stops it and tells whether it ended cleanly.
  bool Stop() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Forgetting the reaped process keeps the destructor from signalling a pid the system may have
    // given to another one.
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  uint16_t port_ = 0;
};

TEST(ServerProcess, TheProgramSpeaksTheProtocolWithTheSharedSettings) {
  testing_support::TempDir dir;
  const auto& cipher = net_test::UseTestCipher();
  nlohmann::json settings = {{"cipher", cipher.ToJson()}};
  testing_support::WriteFile(dir.path() / "settings.json", settings.dump());
  ServerProcess server((dir.path() / "settings.json").string(), {"--push", "0.05"});
  ASSERT_NE(server.port(), 0);

  net_test::Driver d;
  ASSERT_TRUE(d.ConnectAndHandshake(server.port(), "localhost"));  // default ciphers both ways
  net_test::Driver::Login("process");
  // The welcome and the push are looked for anew among all payloads at each step, so their order
  // does not matter.
  ASSERT_TRUE(d.StepUntil([&] {
    bool welcomed = false, pushed = false;
    for (const auto& p : d.payloads) {
      welcomed |= p.size() > 2 && p[0] == 1 && p[1] == 2;
      pushed |= p.size() > 2 && p[0] == 4 && p[1] == 1;
    }
    return welcomed && pushed;
  }));
  EXPECT_TRUE(server.Stop());
  // The process is gone by now, so the client has to notice the closed connection by itself.
  ASSERT_TRUE(d.StepUntil([&] { return d.Saw(NetFrameWork::ENetConnectState::OffseLine); }));
}

TEST(ServerProcess, BadSettingsStopTheServerWithAClearMessage) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir.path() / "settings.json", R"({"cipher": {"encode_map": "00"}})");
  // Both output streams go into the one pipe, so the message is found whichever of them carries
  // it.
  std::string command = std::string(OUTPOST_SERVER_PATH) + " --settings " + (dir.path() / "settings.json").string() + " 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[512] = {};
  std::string out;
  while (std::fgets(line, sizeof line, p) != nullptr) out += line;
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(out.find("encode_map"), std::string::npos) << out;
}

}  // namespace
