#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// A streaming HTTP GET, optionally of the bytes from an offset on (a range request), whose
// body is received on a thread of its own. The main thread takes the bytes that have arrived
// whenever it likes and never waits for the network. At most `bufferLimit` bytes wait to be
// taken; past that the transfer pauses until they are. An error status (400 and above) ends
// the stream with an error and delivers no body. A transfer ends as stalled only when no new
// byte has come for the stall time (a slow transfer that keeps moving goes on); the time spent
// paused for the taker does not count.
class HttpStream {
 public:
  struct Options {
    int64_t rangeStart = 0;         // > 0: ask for the bytes from here to the end
    size_t bufferLimit = 4 << 20;   // bytes waiting to be taken before the transfer pauses
    double stallSeconds = 60;       // no new byte for this long ends the stream with an error
  };
  struct Response {
    long status = 0;
    int64_t contentLength = -1;  // -1 when the server announced none
    int64_t rangeStart = -1;     // first byte of a partial answer (206), else -1
  };

  HttpStream(std::string url, Options options);
  ~HttpStream();  // cancels and waits for the thread
  HttpStream(const HttpStream&) = delete;
  HttpStream& operator=(const HttpStream&) = delete;

  const std::string& url() const { return url_; }
  // The status line and headers have arrived (or the transfer has ended).
  bool hasResponse() const;
  Response response() const;
  // Up to `maxBytes` of the body bytes received and not yet taken, appended to `out`;
  // returns their count.
  size_t Take(std::vector<uint8_t>& out, size_t maxBytes = SIZE_MAX);
  // The transfer is over and every byte it received has been taken.
  bool ended() const;
  // Why the transfer failed; empty while it runs and after a success.
  std::string error() const;
  void Cancel();

 private:
  void Run();
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, int64_t, int64_t received, int64_t, int64_t);
  void CaptureResponse();  // with lock_ held

  const std::string url_;
  const Options options_;
  void* easy_ = nullptr;   // CURL*, used by the thread only
  void* multi_ = nullptr;  // CURLM*, woken from any thread
  std::atomic<bool> cancelled_ = false;
  // The stall clock, kept by the thread: when the last new byte came (or the wait for one
  // began), and how many had come by then.
  std::chrono::steady_clock::time_point lastByte_;
  int64_t lastReceived_ = 0;
  bool stalled_ = false;

  mutable std::mutex lock_;
  std::vector<uint8_t> buffer_;
  size_t taken_ = 0;  // bytes at the front of buffer_ already taken
  bool paused_ = false;
  bool hasResponse_ = false;
  Response response_;
  int64_t headerRangeStart_ = -1;
  bool finished_ = false;
  std::string error_;

  std::thread thread_;
};

}  // namespace engine
