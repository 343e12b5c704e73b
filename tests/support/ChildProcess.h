#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A program run by a test: started with its arguments (and extra environment variables), its
// standard output and error into a file, waited for with a time limit, killed when the test
// says or, at the latest, when the object goes.
class ChildProcess {
 public:
  ChildProcess(std::vector<std::string> args, const std::filesystem::path& output,
               const std::map<std::string, std::string>& environment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The exit code once it has ended (waiting at most `limit`); none when it is still running
  // or was ended by a signal (signal() then tells which).
  std::optional<int> Wait(std::chrono::milliseconds limit);
  bool running();
  int signal() const { return signal_; }
  void Kill(int sig);
  // The first line of its output that starts with `prefix`, waiting at most `limit`.
  std::optional<std::string> LineStartingWith(const std::string& prefix, std::chrono::milliseconds limit);

 private:
  void Reap(bool block);
  pid_t pid_ = -1;
  std::filesystem::path output_;
  std::optional<int> exit_;
  int signal_ = 0;
};

// A TCP port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort();

}  // namespace testing_support
