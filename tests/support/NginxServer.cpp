/*
 * Writes an nginx configuration into a temporary folder, runs nginx as a child process and waits
 * until it accepts connections. `port_` stays 0 until an attempt has succeeded, so it both ends
 * the retries and tells `running()` the outcome. The access log in the same folder is the source
 * for `requests()`, whose parsing depends on the log format written here.
 */
#include "support/NginxServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testing_support {

namespace {
// True when something accepts a TCP connection on the port; no HTTP request is sent, so the access
// log gets no entry for it.
bool Answers(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(s);
  return ok;
}
}  // namespace

NginxServer::NginxServer(std::filesystem::path root) : root_(std::move(root)) {
  // A port free a moment ago may be taken before nginx binds it: a few tries.
  for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
    const int port = FreeLoopbackPort();
    const std::filesystem::path conf = dir_.path() / "nginx.conf";
    // Run as root, nginx would serve as "nobody", who may not enter the folders it serves.
    std::ofstream(conf) << (::geteuid() == 0 ? "user root;\n" : "") << "worker_processes 1;\n"
                        << "pid " << (dir_.path() / "nginx.pid").string() << ";\n"
                        << "error_log " << (dir_.path() / "error.log").string() << ";\n"
                        << "events { worker_connections 64; }\n"
                        << "http {\n"
                        << "  log_format requests '$request_method $request_uri';\n"
                        << "  access_log " << (dir_.path() / "access.log").string() << " requests;\n"
                        << "  client_body_temp_path " << (dir_.path() / "body").string() << ";\n"
                        << "  proxy_temp_path " << (dir_.path() / "proxy").string() << ";\n"
                        << "  fastcgi_temp_path " << (dir_.path() / "fastcgi").string() << ";\n"
                        << "  uwsgi_temp_path " << (dir_.path() / "uwsgi").string() << ";\n"
                        << "  scgi_temp_path " << (dir_.path() / "scgi").string() << ";\n"
                        << "  types { image/png png; image/jpeg jpg; text/plain txt; }\n"
                        << "  server {\n"
                        << "    listen 127.0.0.1:" << port << ";\n"
                        << "    root " << root_.string() << ";\n"
                        << "  }\n"
                        << "}\n";
    // "daemon off" keeps nginx in the foreground, so the child's pid stays that of the server and
    // the signals sent later reach it. `-e` names the error log on the command line, for messages
    // from before the configuration is read.
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/sbin/nginx", "-p", dir_.str(), "-e", (dir_.path() / "error.log").string(), "-c",
                                 conf.string(), "-g", "daemon off;"},
        dir_.path() / "stdout.txt");
    // Another program may have taken the port meanwhile and would answer too; nginx writes its
    // pid file only once it holds the port.
    const std::filesystem::path pidFile = dir_.path() / "nginx.pid";
    // Up to 200 rounds with 10 ms of sleep, about two seconds per attempt; it ends early when
    // nginx exits, for example because the port was taken.
    for (int i = 0; i < 200 && process_->running(); ++i) {
      if (std::filesystem::exists(pidFile) && process_->running() && Answers(port)) {
        port_ = port;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The log is read before the next attempt starts, and a later failure replaces the text.
    // Resetting the process kills it if it is still running.
    if (port_ == 0) {
      std::ifstream log(dir_.path() / "error.log");
      std::stringstream text;
      text << log.rdbuf();
      failure_ = text.str();
      process_.reset();
    }
  }
}

NginxServer::~NginxServer() {
  if (process_) {
    // SIGQUIT lets nginx finish open requests, and `Kill` returns only after the process has
    // ended.
    process_->Kill(SIGQUIT);  // a graceful stop
    if (!process_->Wait(std::chrono::milliseconds(3000))) process_->Kill(SIGKILL);
  }
}

std::string NginxServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> NginxServer::requests() const {
  std::vector<std::string> lines;
  std::ifstream log(dir_.path() / "access.log");
  std::string method, uri;
  // Each log line is a method and a URI separated by a space, so two reads take one line: "GET
  // /a.png?x=1" yields "/a.png?x=1".
  while (log >> method >> uri) {
    if (method == "GET") lines.push_back(uri);
  }
  return lines;
}

}  // namespace testing_support
