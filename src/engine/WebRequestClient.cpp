/*
 * Drives URL transfers from Poll and leaves path reads and the joining of pieces to the thread
 * pool. Start picks the route. While Poll runs libcurl, OnHeader and OnBody fill the shared
 * WebRequestState; Finish then sets the outcome and either marks the request done or queues a
 * join, whose result Poll collects from jobs_. Abort may set done between polls, so OnBody, Finish
 * and Poll check that flag before they store a result.
 */
#include "engine/WebRequestClient.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/CurlOptions.h"
#include "engine/PackageFiles.h"

namespace engine {

namespace {
// The first piece of a body of unknown length; each later one is as large as what has come
// so far, up to the largest, so pieces stay few and none is mostly empty.
constexpr size_t kFirstPiece = 64 * 1024;
constexpr size_t kLargestPiece = 8 << 20;

// Appends n bytes without moving what earlier pieces hold. With 16 KiB chunks the first piece
// takes 64 KiB, the next is again 64 KiB because that much has been received, then come 128 KiB,
// 256 KiB and so on up to 8 MiB.
void AppendPiece(WebRequestState& state, const char* data, size_t n) {
  auto& pieces = state.pieces;
  if (pieces.empty() || pieces.back().capacity() - pieces.back().size() < n) {
    const size_t size = std::clamp(static_cast<size_t>(state.received), kFirstPiece, kLargestPiece);
    // A chunk larger than the planned piece still has to fit whole, hence the max.
    pieces.emplace_back().reserve(std::max(size, n));
  }
  pieces.back().insert(pieces.back().end(), data, data + n);
}
}  // namespace

// Everything libcurl needs for one request. It lives on the heap behind a unique_ptr because
// libcurl keeps raw pointers to it and to errorBuffer, which must stay valid when transfers_
// grows.
struct WebRequestClient::Transfer {
  std::shared_ptr<WebRequestState> state;
  CurlOptions::Easy easy;
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool sized = false;      // the buffer for this response's body is chosen
  bool overLimit = false;  // the body would pass the request's limit

  ~Transfer() {
    if (mime != nullptr) curl_mime_free(mime);
    if (headers != nullptr) curl_slist_free_all(headers);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    auto& state = *t.state;
    size_t n = size * count;
    // Taking fewer bytes than offered makes libcurl end the transfer with a write error.
    if (state.done) return 0;  // aborted: stop the transfer
    if (!t.sized) {
      t.sized = true;
      curl_off_t length = -1;
      curl_easy_getinfo(t.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      // The announced length is only a hint from the server, so memory is reserved for it only
      // within the limit. An unknown length is -1 and reserves nothing.
      if (length > 0 && static_cast<uint64_t>(length) <= state.maxBodyBytes) {
        state.bytes.reserve(static_cast<size_t>(length));
      }
    }
    // Checked before storing, so the limit itself is allowed: with a limit of 100 and 90 received,
    // 10 more bytes pass and 11 stop the transfer.
    if (static_cast<uint64_t>(state.received) + n > state.maxBodyBytes) {
      t.overLimit = true;
      return 0;
    }
    // Once a piece exists, all later chunks must go to pieces as well, or the body would lose its
    // order.
    if (state.pieces.empty() && state.bytes.capacity() - state.bytes.size() >= n) {
      state.bytes.insert(state.bytes.end(), data, data + n);
    } else {
      // No length was announced, or more came than it said.
      if (!state.bytes.empty()) state.pieces.push_back(std::move(state.bytes));
      // A moved-from vector has no guaranteed content, so it is emptied explicitly. The bytes
      // received so far have become the first piece.
      state.bytes = {};
      AppendPiece(state, data, n);
    }
    state.received += static_cast<int64_t>(n);
    return n;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    auto& state = *t.state;
    size_t n = size * count;
    std::string reason;
    // Called once per header line; only a status line begins a new response. After a 302 with a
    // short body, for instance, that body is dropped and the 200 that follows chooses its buffer
    // anew.
    if (CurlOptions::ParseStatusLine(data, n, reason)) {
      // A redirect or an interim answer starts over with the next response's body.
      state.reason = reason;
      state.bytes = {};
      state.pieces = {};
      state.received = 0;
      t.sized = false;
    }
    return n;
  }
};

std::vector<uint8_t> WebRequestClient::Join(std::vector<std::vector<uint8_t>> pieces) {
  // A single piece is handed over without copying.
  if (pieces.size() == 1) return std::move(pieces.front());
  size_t total = 0;
  for (const auto& piece : pieces) total += piece.size();
  std::vector<uint8_t> bytes;
  bytes.reserve(total);
  for (auto& piece : pieces) {
    bytes.insert(bytes.end(), piece.begin(), piece.end());
    // Frees each piece as soon as it is copied, so memory use falls while the rest is joined.
    piece = {};
  }
  return bytes;
}

WebRequestClient::WebRequestClient(ThreadPool& pool) : pool_(pool) {
  CurlOptions::GlobalInit();
  multi_ = curl_multi_init();
  if (multi_ == nullptr) throw std::runtime_error("libcurl cannot make a multi handle");
}

WebRequestClient::~WebRequestClient() {
  // Easy handles must leave the multi handle before they are cleaned up, and the multi handle goes
  // last.
  for (auto& t : transfers_) curl_multi_remove_handle(multi_, t->easy.get());
  transfers_.clear();
  curl_multi_cleanup(multi_);
}

void WebRequestClient::Start(const std::shared_ptr<WebRequestState>& state) {
  // The limit is fixed here, so a later SetBodyLimit affects only requests started after it.
  if (state->maxBodyBytes == 0) state->maxBodyBytes = bodyLimit_;
  if (CurlOptions::IsUrl(state->url)) {
    StartTransfer(state);
  } else {
    // The path is copied into the job, so the pool thread never touches the state, which belongs
    // to the main thread.
    StartOnPool(state, [path = state->url]() -> std::optional<std::vector<uint8_t>> {
      auto bytes = PackageFiles::ReadPath(path);
      // SDL keeps an error text per thread, which a pool thread would otherwise never free.
      SDL_TLSCleanup();
      return bytes;
    });
  }
}

void WebRequestClient::StartTransfer(const std::shared_ptr<WebRequestState>& state) {
  auto t = std::make_unique<Transfer>();
  t->state = state;
  t->easy.reset(curl_easy_init());
  if (!t->easy) {
    state->done = true;
    state->error = "cannot start a transfer";
    return;
  }
  CURL* easy = t->easy.get();
  CurlOptions::Apply(easy, t->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_URL, state->url.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
  // Lets Poll get back from a finished easy handle to its Transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  if (state->method == "POST") {
    if (!state->multipartForm.fields().empty()) {
      t->mime = curl_mime_init(easy);
      for (const WWWForm::Field& f : state->multipartForm.fields()) {
        curl_mimepart* part = curl_mime_addpart(t->mime);
        curl_mime_name(part, f.name.c_str());
        curl_mime_data(part, f.value.data(), f.value.size());
        if (f.binary) {
          curl_mime_filename(part, f.fileName.c_str());
          curl_mime_type(part, f.mimeType.c_str());
        }
      }
      curl_easy_setopt(easy, CURLOPT_MIMEPOST, t->mime);
    } else {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // An explicit size lets the body contain zero bytes.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state->body.size()));
      // libcurl does not copy this buffer. The Transfer's reference keeps the state alive, and
      // body must not change until the transfer is removed.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, state->body.data());
      if (!state->contentType.empty()) {
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + state->contentType).c_str());
      }
    }
    // No "Expect: 100-continue" round trip before the body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
  }
  // On failure t is destroyed on return, which frees the handle, the form and the headers.
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    state->done = true;
    state->error = "cannot start a transfer";
    return;
  }
  transfers_.push_back(std::move(t));
}

void WebRequestClient::StartOnPool(const std::shared_ptr<WebRequestState>& state,
                                   std::function<std::optional<std::vector<uint8_t>>()> make) {
  // The result block is shared by the job and the pool task, so it exists until both have let go
  // of it.
  PoolJob job{state, std::make_shared<PoolJob::Result>()};
  pool_.Submit([make = std::move(make), result = job.result] {
    auto bytes = make();
    // make runs outside the lock, so Poll waits at most for a move, not for a read or a join.
    std::lock_guard<std::mutex> hold(result->lock);
    result->bytes = std::move(bytes);
    result->ready = true;
  });
  jobs_.push_back(std::move(job));
}

void WebRequestClient::Finish(Transfer& t, CURLcode code) {
  WebRequestState& state = *t.state;
  if (state.done) return;  // aborted meanwhile
  long status = 0;
  curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
  state.responseCode = status;
  // Tested before code, because stopping in OnBody also shows up as a write error and would hide
  // the real reason.
  if (t.overLimit) {
    state.error = "the answer is larger than " + std::to_string(state.maxBodyBytes) + " bytes";
    state.bytes = {};
    state.pieces = {};
  } else if (code != CURLE_OK) {
    state.error = CurlOptions::ErrorText(code, t.errorBuffer);
  } else if (status >= 400) {
    state.error = CurlOptions::StatusText(status, state.reason);
  }
  // done stays false until Poll collects the joined bytes; an error set above is kept until then.
  if (state.pieces.size() > 1) {
    // Joining a large body would hold up the frame; the request is done once it is joined.
    StartOnPool(t.state, [pieces = std::move(state.pieces)]() mutable -> std::optional<std::vector<uint8_t>> {
      return Join(std::move(pieces));
    });
    state.pieces = {};
    return;
  }
  if (!state.pieces.empty()) state.bytes = Join(std::move(state.pieces));
  state.pieces = {};
  state.done = true;
}

void WebRequestClient::Remove(Transfer& t) {
  curl_multi_remove_handle(multi_, t.easy.get());
  // Destroys the Transfer, so the reference passed in is dead afterwards.
  transfers_.erase(std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& p) { return p.get() == &t; }));
}

void WebRequestClient::Poll() {
  // Requests aborted since the last poll leave the multi handle first.
  for (size_t i = transfers_.size(); i-- > 0;) {
    // Walking backwards keeps the remaining indexes valid when Remove erases an entry.
    if (transfers_[i]->state->done) {
      Remove(*transfers_[i]);
    }
  }
  if (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      // The message becomes invalid when its handle is removed, so the code is copied first.
      // Finish must also precede Remove, since it reads the handle and the error buffer.
      CURLcode code = msg->data.result;
      Finish(*t, code);
      Remove(*t);
    }
  }
  // Runs after the transfers, so a join queued by Finish just now can already be collected in this
  // call if the pool was quick. A job that is not ready is looked at again on the next poll.
  for (size_t i = jobs_.size(); i-- > 0;) {
    PoolJob& job = jobs_[i];
    std::optional<std::vector<uint8_t>> bytes;
    {
      std::lock_guard<std::mutex> hold(job.result->lock);
      if (!job.result->ready) continue;
      bytes = std::move(job.result->bytes);
    }
    WebRequestState& state = *job.state;
    // Abort may have ended the request first; its error then stands and these bytes are dropped.
    if (!state.done) {
      if (bytes) {
        state.bytes = std::move(*bytes);
        state.received = static_cast<int64_t>(state.bytes.size());
      } else {
        state.error = "cannot read " + state.url;
      }
      state.done = true;
    }
    jobs_.erase(jobs_.begin() + static_cast<long>(i));
  }
}

}  // namespace engine
