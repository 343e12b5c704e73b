#pragma once
#include <curl/curl.h>

#include <functional>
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
// A body is received where it stays: into one buffer of the announced length, or, without a
// length, into pieces that the thread pool joins, so no frame copies a large body.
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
  size_t activeCount() const { return transfers_.size() + jobs_.size(); }

  // The most an answer's body may hold unless its request says otherwise.
  void SetBodyLimit(uint64_t bytes) { bodyLimit_ = bytes; }
  uint64_t bodyLimit() const { return bodyLimit_; }

  // The pieces of a body, in order, as one buffer.
  static std::vector<uint8_t> Join(std::vector<std::vector<uint8_t>> pieces);

 private:
  struct Transfer;
  // A request whose bytes are being made on the thread pool: a plain path read, or a body
  // joined from its pieces. No bytes: the read failed.
  struct PoolJob {
    std::shared_ptr<WebRequestState> state;
    struct Result {
      std::mutex lock;
      bool ready = false;
      std::optional<std::vector<uint8_t>> bytes;
    };
    std::shared_ptr<Result> result;
  };

  void StartTransfer(const std::shared_ptr<WebRequestState>& state);
  void StartOnPool(const std::shared_ptr<WebRequestState>& state,
                   std::function<std::optional<std::vector<uint8_t>>()> make);
  void Finish(Transfer& transfer, CURLcode code);
  void Remove(Transfer& transfer);

  ThreadPool& pool_;
  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<PoolJob> jobs_;
  uint64_t bodyLimit_ = kDefaultMaxBodyBytes;
};

}  // namespace engine
