/*
 * Builds the shared state of a request, hands it to the current engine's client and returns a
 * handle to it. The client fills that state during later polls, while the handle's accessors read
 * it and Abort ends it early. A handle without a state answers with empty values and counts as
 * finished when awaited.
 */
#include "engine/WebRequest.h"

#include "engine/Engine.h"

namespace engine {

namespace {
// The accessors return references, so a handle without a state needs an empty object that outlives
// the call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}
const std::vector<uint8_t>& EmptyBytes() {
  static const std::vector<uint8_t> empty;
  return empty;
}
}  // namespace

WebRequest WebRequest::Start(std::shared_ptr<WebRequestState> state) {
  // The client gets the pointer before it is moved into the handle; both then share one state.
  Engine::Current().webRequests().Start(state);
  return WebRequest(std::move(state));
}

WebRequest WebRequest::Get(std::string url, uint64_t maxBodyBytes) {
  auto state = std::make_shared<WebRequestState>();
  state->url = std::move(url);
  state->maxBodyBytes = maxBodyBytes;
  return Start(std::move(state));
}

WebRequest WebRequest::Post(std::string url, const WWWForm& form, uint64_t maxBodyBytes) {
  auto state = std::make_shared<WebRequestState>();
  state->url = std::move(url);
  state->maxBodyBytes = maxBodyBytes;
  state->method = "POST";
  // Only one of the two is filled: the client sends multipartForm when it has fields, and body
  // otherwise.
  if (form.multipart()) {
    state->multipartForm = form;
  } else {
    state->body = form.UrlEncoded();
    state->contentType = "application/x-www-form-urlencoded";
  }
  return Start(std::move(state));
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType, uint64_t maxBodyBytes) {
  auto state = std::make_shared<WebRequestState>();
  state->url = std::move(url);
  state->maxBodyBytes = maxBodyBytes;
  state->method = "POST";
  state->body = std::move(body);
  state->contentType = std::move(contentType);
  return Start(std::move(state));
}

const std::string& WebRequest::url() const { return state_ ? state_->url : EmptyText(); }
const std::string& WebRequest::error() const { return state_ ? state_->error : EmptyText(); }
const std::vector<uint8_t>& WebRequest::bytes() const { return state_ ? state_->bytes : EmptyBytes(); }

// Copies the bytes on each call without converting them. EF BB BF 41 gives "A".
std::string WebRequest::text() const {
  const auto& b = bytes();
  std::string_view view(reinterpret_cast<const char*>(b.data()), b.size());
  // A byte-order mark is not part of the text.
  if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
  return std::string(view);
}

void WebRequest::Abort() {
  // A finished request keeps its result and error, so calling this again changes nothing.
  if (!state_ || state_->done) return;
  state_->done = true;
  state_->error = "aborted";
  // What arrived stays readable. Pieces are joined here, in the frame: a request is aborted
  // when it has stalled, rarely with much received.
  if (!state_->pieces.empty()) state_->bytes = WebRequestClient::Join(std::move(state_->pieces));
}

WaitUntil WebRequest::operator co_await() const {
  // The condition holds its own reference to the state, so the awaiting task does not depend on
  // this handle staying alive.
  return WaitUntil([state = state_] { return !state || state->done; });
}

}  // namespace engine
