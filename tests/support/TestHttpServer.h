#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testing_support {

// An HTTP server on 127.0.0.1 for tests, in this process. It serves the files of a folder
// (and bodies set in memory), honours "Range: bytes=N-" and "bytes=N-M", records every
// request, and misbehaves on request for chosen paths: waits before answering, stalls in the
// middle of a body (once or every N bytes), closes the connection early, answers an error
// status, ignores ranges or answers the wrong one, spells headers oddly, sends no length, or
// sends other bytes than the ones it announced. POSTs are recorded and answered "ok" unless
// a body is set for their path. It stops when destroyed, and by itself after `lifetime`.
class TestHttpServer {
 public:
  struct Fault {
    int status = 0;                // answer this status (with a short text body) instead
    int delayFirstByteMs = 0;      // wait this long before the status line
    int64_t stallAfterBytes = -1;  // after this many body bytes, stop sending ...
    int64_t stallEveryBytes = -1;  // ... or after every this many ...
    int stallMs = 0;               // ... for this long, or until ReleaseStalls()
    int64_t closeAfterBytes = -1;  // close the connection after this many body bytes
    bool ignoreRanges = false;     // answer 200 with the whole body to a range request
    bool corrupt = false;          // send other bytes than the file's, of the same length
    const char* redirectTo = nullptr;  // answer 302 with this Location
    const char* contentRangeName = "Content-Range";  // how a partial answer spells the header
    int64_t rangeShift = 0;        // a partial answer starts this many bytes off the range asked for
    bool chunked = false;          // announce no length: the body goes in chunked encoding
    int times = -1;                // requests it applies to; -1: all of them
  };
  struct Request {
    std::string method;
    std::string path;
    std::string query;  // without the "?"
    std::string range;  // the Range header, if any
    std::string contentType;
    std::string body;
    std::multimap<std::string, std::string> fields;  // form fields, URL-encoded or multipart
    std::multimap<std::string, std::string> files;   // multipart file parts: name -> content
    std::multimap<std::string, std::string> fileNames;  // name -> file name
  };

  explicit TestHttpServer(std::filesystem::path root = {}, std::chrono::seconds lifetime = std::chrono::seconds(120));
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by the path ("/a/b.txt").
  std::string url(const std::string& path = "") const;

  // A body served at the path (before any file of the folder).
  void Serve(const std::string& path, std::string body);
  // Misbehaviour for one path ("" for every path without a fault of its own).
  void SetFault(const std::string& path, Fault fault);
  void ClearFaults();
  // Ends every stall now (a stall that has not begun yet is not ended by it).
  void ReleaseStalls();
  // Stalls and delays begun so far: a test that releases one stall at a time waits for it to
  // begin first.
  int64_t stallsBegun() const;

  std::vector<Request> requests() const;
  std::vector<Request> requests(const std::string& path) const;
  // Body bytes written to clients so far (of GET answers).
  int64_t bytesSent() const;

  void Stop();

 private:
  void Handle(const httplib::Request& req, httplib::Response& res);
  bool TakeFault(const std::string& path, Fault& fault);
  bool Body(const std::string& path, std::string& body) const;
  bool WaitStall(int ms);  // false when the server is stopping

  std::filesystem::path root_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
  std::thread watchdog_;

  mutable std::mutex lock_;
  std::condition_variable wake_;
  bool stopping_ = false;
  uint64_t releases_ = 0;
  int64_t stallsBegun_ = 0;
  std::map<std::string, std::string> bodies_;
  std::map<std::string, Fault> faults_;
  std::vector<Request> requests_;
  int64_t bytesSent_ = 0;
};

}  // namespace testing_support
