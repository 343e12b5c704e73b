/*
 * Downloads a URL on a worker thread while another thread takes the bytes out. Run drives
 * libcurl's multi loop; curl calls OnHeader, OnBody and OnProgress from inside it, and the first
 * two fill the response and buffer under lock_. When the unread bytes reach bufferLimit the
 * transfer pauses, and Take wakes the loop so that it can go on. While the worker runs, other
 * threads touch the curl handles only through curl_multi_wakeup.
 */
#include "engine/HttpStream.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/CurlOptions.h"

namespace engine {

HttpStream::HttpStream(std::string url, Options options) : url_(std::move(url)), options_(options) {
  CurlOptions::GlobalInit();
  multi_ = curl_multi_init();
  easy_ = curl_easy_init();
  if (multi_ == nullptr || easy_ == nullptr) {
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
    throw std::runtime_error("libcurl cannot make a transfer");
  }
  thread_ = std::thread([this] { Run(); });
}

HttpStream::~HttpStream() {
  Cancel();
  // The join comes before the cleanup because Run uses both handles until it returns.
  if (thread_.joinable()) thread_.join();
  curl_multi_cleanup(multi_);
  curl_easy_cleanup(easy_);
}

void HttpStream::Cancel() {
  // The flag is set before the wake-up, so the loop sees it when the poll returns. This does not
  // wait for the thread.
  cancelled_ = true;
  curl_multi_wakeup(multi_);
}

bool HttpStream::hasResponse() const {
  std::lock_guard hold(lock_);
  return hasResponse_;
}

HttpStream::Response HttpStream::response() const {
  std::lock_guard hold(lock_);
  return response_;
}

// Appends to out and returns how many bytes; 0 can mean just that nothing is waiting yet, so
// ended() tells the end. taken_ marks the read position: with 10 bytes held and 4 taken, asking
// for 4 moves it to 8.
size_t HttpStream::Take(std::vector<uint8_t>& out, size_t maxBytes) {
  bool wake = false;
  size_t n = 0;
  {
    std::lock_guard hold(lock_);
    n = std::min(buffer_.size() - taken_, maxBytes);
    const auto from = buffer_.begin() + static_cast<std::ptrdiff_t>(taken_);
    out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(n));
    taken_ += n;
    if (taken_ == buffer_.size()) {
      buffer_.clear();
      taken_ = 0;
    }
    wake = paused_;
  }
  // The worker clears paused_ itself, since an easy handle may not be used from two threads at
  // once.
  if (wake) curl_multi_wakeup(multi_);
  return n;
}

bool HttpStream::ended() const {
  std::lock_guard hold(lock_);
  return finished_ && buffer_.size() == taken_;
}

std::string HttpStream::error() const {
  std::lock_guard hold(lock_);
  return error_;
}

// Callers hold lock_. The first call counts: from the first body bytes or, for an answer without a
// body, from the end of Run. A 200 to a range request gives rangeStart -1, as the range was not
// honoured.
void HttpStream::CaptureResponse() {
  if (hasResponse_) return;
  CURL* easy = easy_;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t length = -1;
  curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  response_.status = status;
  response_.contentLength = length;
  response_.rangeStart = status == 206 ? headerRangeStart_ : -1;
  hasResponse_ = true;
}

size_t HttpStream::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& s = *static_cast<HttpStream*>(self);
  size_t n = size * count;
  if (s.cancelled_) return 0;
  std::lock_guard hold(s.lock_);
  s.CaptureResponse();
  // Tested before adding, so the buffer can pass the limit by one delivery. Curl keeps the refused
  // bytes and delivers them again after the resume.
  if (s.buffer_.size() - s.taken_ >= s.options_.bufferLimit) {
    s.paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  // Bytes already taken go once they are the larger part, so appending stays cheap.
  if (s.taken_ > 0 && s.taken_ >= s.buffer_.size() / 2) {
    s.buffer_.erase(s.buffer_.begin(), s.buffer_.begin() + static_cast<std::ptrdiff_t>(s.taken_));
    s.taken_ = 0;
  }
  s.buffer_.insert(s.buffer_.end(), data, data + n);
  return n;
}

size_t HttpStream::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto& s = *static_cast<HttpStream*>(self);
  size_t n = size * count;
  std::string reason;
  std::lock_guard hold(s.lock_);
  if (CurlOptions::ParseStatusLine(data, n, reason)) {
    s.headerRangeStart_ = -1;
  } else if (auto range = CurlOptions::HeaderValue(std::string_view(data, n), "Content-Range")) {
    // bytes 5000-9999/10000
    if (range->substr(0, 6) == "bytes ") {
      int64_t start = -1;
      if (std::from_chars(range->data() + 6, range->data() + range->size(), start).ec == std::errc()) {
        s.headerRangeStart_ = start;
      }
    }
  }
  return n;
}

int HttpStream::OnProgress(void* self, int64_t /*total*/, int64_t received, int64_t /*upTotal*/, int64_t /*up*/) {
  auto& s = *static_cast<HttpStream*>(self);
  const auto now = std::chrono::steady_clock::now();
  bool paused = false;
  {
    std::lock_guard hold(s.lock_);
    paused = s.paused_;
  }
  // A paused transfer counts as alive: the reader is slow, not the server.
  if (received != s.lastReceived_ || paused) {
    s.lastReceived_ = received;
    s.lastByte_ = now;
    return 0;
  }
  if (now - s.lastByte_ < std::chrono::duration<double>(s.options_.stallSeconds)) return 0;
  s.stalled_ = true;
  return 1;  // ends the transfer with CURLE_ABORTED_BY_CALLBACK
}

void HttpStream::Run() {
  CURL* easy = easy_;
  CURLM* multi = multi_;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  CurlOptions::Apply(easy, errorBuffer);
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpStream::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpStream::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpStream::OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  lastByte_ = std::chrono::steady_clock::now();
  // libcurl reports progress each time the loop turns, so the loop turns often enough for
  // the stall to be seen within a tenth of its time.
  const int pollMs = static_cast<int>(std::clamp(options_.stallSeconds * 100, 10.0, 1000.0));
  const std::string range = std::to_string(options_.rangeStart) + "-";
  if (options_.rangeStart > 0) curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
  curl_multi_add_handle(multi, easy);

  CURLcode result = CURLE_OK;
  bool done = false;
  while (!done && !cancelled_) {
    bool resume = false;
    {
      std::lock_guard hold(lock_);
      if (paused_ && buffer_.size() - taken_ < options_.bufferLimit) {
        paused_ = false;
        resume = true;
      }
    }
    // Called without the lock, since curl may deliver the held bytes to OnBody at once, and OnBody
    // takes lock_.
    if (resume) curl_easy_pause(easy, CURLPAUSE_CONT);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE) {
        result = msg->data.result;
        done = true;
      }
    }
    if (!done) curl_multi_poll(multi, nullptr, 0, pollMs, nullptr);
  }
  curl_multi_remove_handle(multi, easy);

  std::lock_guard hold(lock_);
  CaptureResponse();
  // A transfer that finished before the loop saw the cancel keeps its own result. The stall is
  // tested before result, as curl reports it just as an aborted callback.
  if (cancelled_ && !done) {
    error_ = "cancelled";
  } else if (stalled_) {
    char seconds[32];
    auto end = std::to_chars(seconds, seconds + sizeof seconds, options_.stallSeconds).ptr;
    error_ = "no byte for " + std::string(seconds, end) + " s";
  } else if (result != CURLE_OK) {
    error_ = CurlOptions::ErrorText(result, errorBuffer);
  }
  // Set under the same lock as the error, so whoever sees ended() turn true also sees the error.
  finished_ = true;
}

}  // namespace engine
