#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "engine/WWWForm.h"

namespace engine {

// The most an answer's body may hold unless the settings or the request say otherwise.
inline constexpr uint64_t kDefaultMaxBodyBytes = uint64_t{1} << 30;

// What one request is and what it has received so far. Main thread only: the engine's
// WebRequestClient fills it while polling, and marks it done once.
struct WebRequestState {
  std::string url;
  std::string method = "GET";
  std::string body;         // the request body of a POST
  std::string contentType;  // of that body
  WWWForm multipartForm;    // used instead of body when it has fields
  uint64_t maxBodyBytes = 0;  // the most the answer's body may hold; 0: the client's limit

  bool done = false;
  std::string error;  // empty on success
  std::vector<uint8_t> bytes;
  long responseCode = 0;
  std::string reason;  // reason phrase of the last status line
  int64_t received = 0;
  // A body of unknown length arrives in pieces, so that nothing received is ever copied to
  // grow a buffer; they become `bytes` when the request is done.
  std::vector<std::vector<uint8_t>> pieces;
};

// One web request of the engine: a GET, a form POST or a multipart POST over http/https,
// a file:// URL, or a plain path read through SDL's file layer (package files, including an
// Android package's assets). It runs on the engine's WebRequestClient, polled once per frame,
// and is done in a later frame. Copies share the same request; a task can `co_await` it.
// An HTTP status of 400 or more is an error, and the body received with it stays readable.
// An answer larger than the request's limit (by default the client's) is an error and its
// bytes are dropped.
class WebRequest {
 public:
  WebRequest() = default;  // no request

  // `maxBodyBytes` 0: the client's limit.
  static WebRequest Get(std::string url, uint64_t maxBodyBytes = 0);
  static WebRequest Post(std::string url, const WWWForm& form, uint64_t maxBodyBytes = 0);
  static WebRequest Post(std::string url, std::string body, std::string contentType, uint64_t maxBodyBytes = 0);

  bool valid() const { return state_ != nullptr; }
  bool isDone() const { return state_ && state_->done; }
  const std::string& url() const;
  const std::string& error() const;
  const std::vector<uint8_t>& bytes() const;
  std::string text() const;
  long responseCode() const { return state_ ? state_->responseCode : 0; }
  // Body bytes received so far, whether or not the request has ended.
  int64_t bytesReceived() const { return state_ ? state_->received : 0; }
  // Ends the request now with the error "aborted"; what it received stays readable.
  void Abort();

  WaitUntil operator co_await() const;

 private:
  explicit WebRequest(std::shared_ptr<WebRequestState> state) : state_(std::move(state)) {}
  static WebRequest Start(std::shared_ptr<WebRequestState> state);
  std::shared_ptr<WebRequestState> state_;
};

}  // namespace engine
