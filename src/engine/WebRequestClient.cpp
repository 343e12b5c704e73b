#include "engine/WebRequestClient.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/CurlOptions.h"
#include "engine/PackageFiles.h"

namespace engine {

struct WebRequestClient::Transfer {
  std::shared_ptr<WebRequestState> state;
  CurlOptions::Easy easy;
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (mime != nullptr) curl_mime_free(mime);
    if (headers != nullptr) curl_slist_free_all(headers);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& state = *static_cast<Transfer*>(self)->state;
    size_t n = size * count;
    if (state.done) return 0;  // aborted: stop the transfer
    state.bytes.insert(state.bytes.end(), data, data + n);
    state.received += static_cast<int64_t>(n);
    return n;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& state = *static_cast<Transfer*>(self)->state;
    size_t n = size * count;
    std::string reason;
    if (CurlOptions::ParseStatusLine(data, n, reason)) {
      // A redirect or an interim answer starts over with the next response's body.
      state.reason = reason;
      state.bytes.clear();
      state.received = 0;
    }
    return n;
  }
};

WebRequestClient::WebRequestClient(ThreadPool& pool) : pool_(pool) {
  CurlOptions::GlobalInit();
  multi_ = curl_multi_init();
  if (multi_ == nullptr) throw std::runtime_error("libcurl cannot make a multi handle");
}

WebRequestClient::~WebRequestClient() {
  for (auto& t : transfers_) curl_multi_remove_handle(multi_, t->easy.get());
  transfers_.clear();
  curl_multi_cleanup(multi_);
}

void WebRequestClient::Start(const std::shared_ptr<WebRequestState>& state) {
  if (CurlOptions::IsUrl(state->url)) {
    StartTransfer(state);
  } else {
    StartPathRead(state);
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
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state->body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, state->body.data());
      if (!state->contentType.empty()) {
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + state->contentType).c_str());
      }
    }
    // No "Expect: 100-continue" round trip before the body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
  }
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    state->done = true;
    state->error = "cannot start a transfer";
    return;
  }
  transfers_.push_back(std::move(t));
}

void WebRequestClient::StartPathRead(const std::shared_ptr<WebRequestState>& state) {
  PathRead read{state, std::make_shared<PathRead::Result>()};
  pool_.Submit([path = state->url, result = read.result] {
    auto bytes = PackageFiles::ReadPath(path);
    // SDL keeps an error text per thread, which a pool thread would otherwise never free.
    SDL_TLSCleanup();
    std::lock_guard<std::mutex> hold(result->lock);
    result->bytes = std::move(bytes);
    result->ready = true;
  });
  reads_.push_back(std::move(read));
}

void WebRequestClient::Finish(Transfer& t, CURLcode code) {
  WebRequestState& state = *t.state;
  if (state.done) return;  // aborted meanwhile
  long status = 0;
  curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
  state.responseCode = status;
  if (code != CURLE_OK) {
    state.error = CurlOptions::ErrorText(code, t.errorBuffer);
  } else if (status >= 400) {
    state.error = CurlOptions::StatusText(status, state.reason);
  }
  state.done = true;
}

void WebRequestClient::Remove(Transfer& t) {
  curl_multi_remove_handle(multi_, t.easy.get());
  transfers_.erase(std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& p) { return p.get() == &t; }));
}

void WebRequestClient::Poll() {
  // Requests aborted since the last poll leave the multi handle first.
  for (size_t i = transfers_.size(); i-- > 0;) {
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
      CURLcode code = msg->data.result;
      Finish(*t, code);
      Remove(*t);
    }
  }
  for (size_t i = reads_.size(); i-- > 0;) {
    PathRead& read = reads_[i];
    std::optional<std::vector<uint8_t>> bytes;
    {
      std::lock_guard<std::mutex> hold(read.result->lock);
      if (!read.result->ready) continue;
      bytes = std::move(read.result->bytes);
    }
    WebRequestState& state = *read.state;
    if (!state.done) {
      if (bytes) {
        state.bytes = std::move(*bytes);
        state.received = static_cast<int64_t>(state.bytes.size());
      } else {
        state.error = "cannot read " + state.url;
      }
      state.done = true;
    }
    reads_.erase(reads_.begin() + static_cast<long>(i));
  }
}

}  // namespace engine
