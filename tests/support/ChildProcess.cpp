/*
 * Starts a program with `posix_spawn` and follows it by polling, with `pid_`, `exit_` and
 * `signal_` as the shared record of its state. `Reap` is the one place that collects the end of
 * the process; the waiting, killing and querying methods go through it. Output is read back from
 * the file the child writes to, so no pipe has to be drained.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace testing_support {

// `args[0]` must be the program's path, since `posix_spawn` does not search PATH.
ChildProcess::ChildProcess(std::vector<std::string> args, const std::filesystem::path& output,
                           const std::map<std::string, std::string>& environment)
    : output_(output) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // An inherited variable that the caller sets too is left out, so the child sees a single entry
    // for that name.
    if (!environment.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (const auto& [name, value] : environment) env.push_back(name + "=" + value);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // These pointers reach into the strings of `env`, so it must not grow any more from here on.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Comes after the open, so that standard error shares the file and its write position with
  // standard output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !exit_ && signal_ == 0) {
    ::kill(pid_, SIGKILL);
    Reap(true);
  }
}

void ChildProcess::Reap(bool block) {
  // Once collected, the pid may belong to another process, so it must not be waited for again.
  if (pid_ <= 0 || exit_ || signal_ != 0) return;
  int status = 0;
  const pid_t got = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  // 0 means still running and -1 an error; both leave the state as it was.
  if (got != pid_) return;
  if (WIFEXITED(status)) exit_ = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) signal_ = WTERMSIG(status);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    Reap(false);
    // Checked after a poll, so even a limit of 0 notices a process that has already ended.
    if (exit_ || signal_ != 0 || pid_ <= 0 || std::chrono::steady_clock::now() > deadline) return exit_;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool ChildProcess::running() {
  Reap(false);
  return pid_ > 0 && !exit_ && signal_ == 0;
}

void ChildProcess::Kill(int sig) {
  if (!running()) return;
  ::kill(pid_, sig);
  // Blocks without a time limit until the process has ended.
  Reap(true);
}

std::optional<std::string> ChildProcess::LineStartingWith(const std::string& prefix, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    std::ifstream in(output_);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(prefix, 0) == 0) return line;
    }
    if (!running() || std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = 0;
  // Binding to port 0 lets the system choose a free port, which `getsockname` then reads back. If
  // either call fails the result is 0.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

}  // namespace testing_support
