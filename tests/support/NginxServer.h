#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TestEngine.h"

namespace testing_support {

// A real web server for tests: Debian's nginx serving a folder on a free port of 127.0.0.1,
// its configuration, logs and temporary files in a folder of its own. Started by the
// constructor (which waits until it answers) and stopped when the object goes.
class NginxServer {
 public:
  explicit NginxServer(std::filesystem::path root);
  ~NginxServer();
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  bool running() const { return port_ > 0; }
  // Why it did not start (its error log), when it did not.
  const std::string& failure() const { return failure_; }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by the path ("/a.png").
  std::string url(const std::string& path = "") const;
  // The paths (with their queries) of the GET requests answered so far, in order.
  std::vector<std::string> requests() const;

 private:
  TempDir dir_;
  std::filesystem::path root_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
  std::string failure_;
};

}  // namespace testing_support
