#pragma once
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/ThreadPool.h"
#include "engine/WebRequest.h"

namespace engine {

// Runs the engine's web requests: every http, https and file transfer on one libcurl multi
// handle that the loop polls once per frame without blocking, and plain paths read on the
// thread pool through SDL's file layer. Results land in the requests on the main thread.
class WebRequestClient {
 public:
  explicit WebRequestClient(ThreadPool& pool);
  ~WebRequestClient();
  WebRequestClient(const WebRequestClient&) = delete;
  WebRequestClient& operator=(const WebRequestClient&) = delete;

  void Start(const std::shared_ptr<WebRequestState>& state);
  // Moves every transfer on as far as it can go without waiting, and finishes those that
  // ended. Main thread, once per frame.
  void Poll();
  size_t activeCount() const { return transfers_.size() + reads_.size(); }

 private:
  struct Transfer;
  struct PathRead {
    std::shared_ptr<WebRequestState> state;
    struct Result {
      std::mutex lock;
      bool ready = false;
      std::optional<std::vector<uint8_t>> bytes;
    };
    std::shared_ptr<Result> result;
  };

  void StartTransfer(const std::shared_ptr<WebRequestState>& state);
  void StartPathRead(const std::shared_ptr<WebRequestState>& state);
  void Finish(Transfer& transfer, CURLcode code);
  void Remove(Transfer& transfer);

  ThreadPool& pool_;
  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<PathRead> reads_;
};

}  // namespace engine
