/*
 * Turns script calls into HTTP work done by coroutine tasks. The entry points that start a task
 * return true whatever comes of it, so the outcome reaches the caller through the callback,
 * together with the tag passed in. A task builds its request, waits for it with co_await and then
 * reports; GET and form POST share Answer for that, while the upload and the fetch report in their
 * own bodies. PostRequest stands apart: it blocks, returns the text and throws on a failed
 * transfer.
 */
#include "net/WebRequest.h"

#include <filesystem>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/HttpPost.h"
#include "engine/ScriptReset.h"
#include "update/IOManager.h"

namespace NetFrameWork {

engine::ObjectRef<WebRequest> WebRequest::Instance;

void WebRequest::SetInstance(engine::ObjectRef<WebRequest> instance) {
  // A restarted script state must not find the component of the one before, so the reset empties
  // the reference.
  engine::ScriptReset::Register("WebRequest", [] { Instance = {}; });
  Instance = instance;
}

namespace {
// Null and empty count as the same here; PostRequest does not use this and sends an empty text as
// an empty body.
bool Empty(const std::optional<std::string>& text) { return !text || text->empty(); }

// compare cuts the range at the end of a shorter text, which then differs from the prefix, so no
// length check is needed. Case counts.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Addresses that go to a server rather than to a local file.
bool IsRemote(const std::string& url) { return StartsWith(url, "http:") || StartsWith(url, "https:"); }

// Every piece between "&", as name and value: the text before the first "=" and the text
// between it and the next one.
template <class Add>
void ForEachParameter(const std::string& content, Add add) {
  size_t start = 0;
  for (;;) {
    // Without a further "&" the piece runs to the end of the text. A trailing "&" leaves one more
    // piece: "a=1&" gives a = 1 and then an empty name and value.
    const size_t end = std::min(content.find('&', start), content.size());
    const std::string_view piece(content.data() + start, end - start);
    const size_t eq = piece.find('=');
    if (eq == std::string_view::npos) {
      add(std::string(piece), std::string());
    } else {
      const size_t next = piece.find('=', eq + 1);
      // For "k=v=w", eq is 1 and next is 3, so the length is 1 and the value "v". With npos,
      // substr takes the rest.
      const size_t length = next == std::string_view::npos ? next : next - eq - 1;
      add(std::string(piece.substr(0, eq)), std::string(piece.substr(eq + 1, length)));
    }
    if (end == content.size()) return;
    start = end + 1;
  }
}

void LogInfo(const std::string& text) { engine::Engine::Current().log().Info(text); }
}  // namespace

bool WebRequest::GetData(const std::string& url, TextCallback callback, std::optional<std::string> data, int32_t tag,
                         bool post) {
  if (post) {
    StartTask(SendPost(url, std::move(callback), std::move(data), tag));
  } else {
    StartTask(SendGet(url, std::move(callback), std::move(data), tag));
  }
  return true;
}

bool WebRequest::UploadWWWData(const std::string& url, int64_t guid, TextCallback callback,
                               std::optional<std::string> data, int32_t tag) {
  StartTask(SendFilePost(url, guid, std::move(callback), std::move(data), tag));
  return true;
}

bool WebRequest::GetWWWData(const std::string& url, FetchCallback callback, std::optional<std::string> data,
                            int32_t tag) {
  StartTask(SendWWWGet(url, std::move(callback), std::move(data), tag));
  return true;
}

void WebRequest::Answer(const char* method, const std::string& url, const engine::WebRequest& request,
                        const TextCallback& callback, int32_t tag) {
  const std::string head = std::string("WebRequest ") + method + " " + url;
  // The error text alone decides between success and failure; the status code is only logged.
  if (request.error().empty()) {
    const std::string text = request.text();
    LogInfo(head + ": " + std::to_string(request.responseCode()) + ", " + std::to_string(text.size()) + " bytes");
    if (callback) callback(true, tag, text);
  } else {
    LogInfo(head + " failed: " + request.error());
    if (callback) callback(false, tag, request.error());
  }
}

// The arguments are taken by value because the coroutine frame has to keep them across co_await,
// when the caller's strings may be gone.
engine::Task WebRequest::SendGet(std::string _url, TextCallback callback, std::optional<std::string> data,
                                 int32_t tag) {
  engine::WebRequest request = engine::WebRequest::Get(Empty(data) ? _url : _url + "?" + *data);
  co_await request;
  Answer("GET", _url, request, callback, tag);
}

engine::Task WebRequest::SendPost(std::string _url, TextCallback callback, std::optional<std::string> data,
                                  int32_t tag) {
  engine::WebRequest request = engine::WebRequest::Post(_url, GetRequestWWWForm(data));
  co_await request;
  Answer("POST", _url, request, callback, tag);
}

engine::Task WebRequest::SendFilePost(std::string _url, int64_t guid, TextCallback callback,
                                      std::optional<std::string> file, int32_t tag) {
  const std::string path = file.value_or("");
  const size_t slash = path.find_last_of("/\\");
  engine::WWWForm form;
  // With guid 7, voice_count 0 and the path "clips/a.bin" the name is "7_0_a.bin".
  form.AddField("name", std::to_string(guid) + "_" + std::to_string(voice_count) + "_" +
                            (slash == std::string::npos ? path : path.substr(slash + 1)));
  // Moves on before the file is read, so an upload that fails at reading uses up its number too.
  voice_count = voice_count + 1 >= 2 ? 0 : voice_count + 1;
  std::string error = "no file to upload";
  std::optional<std::vector<uint8_t>> bytes;
  if (!path.empty()) bytes = IOManager::Instance().ReadFile(path, error);
  if (!bytes) {
    // Sending an empty part would look like an upload of an empty clip.
    if (callback) callback(false, tag, error);
    co_return;
  }
  form.AddBinaryData("file", std::move(*bytes));
  engine::WebRequest request = engine::WebRequest::Post(_url, form);
  co_await request;
  if (!callback) co_return;
  if (request.error().empty()) {
    callback(true, tag, request.text());
  } else {
    callback(false, tag, request.error());
  }
}

engine::Task WebRequest::SendWWWGet(std::string _url, FetchCallback callback, std::optional<std::string> data,
                                    int32_t tag) {
  const bool remote = IsRemote(_url);
  std::string address = remote ? _url : "file://" + _url;
  if (!Empty(data)) address += "?" + *data;
  engine::WebRequest request = engine::WebRequest::Get(address);
  co_await request;
  if (!request.error().empty()) {
    LogInfo("WebRequest fetch " + _url + " failed: " + request.error());
    if (callback) callback(false, tag, 0);
  }
  // Comes after the co_await, since the request reads this file. The error_code form reports a
  // failed delete without throwing, and a file that is already gone is no error.
  if (!remote) {
    std::error_code ec;
    std::filesystem::remove(_url, ec);
    if (ec) LogInfo("WebRequest cannot delete " + _url + ": " + ec.message());
  }
}

engine::WWWForm WebRequest::GetRequestWWWForm(const std::optional<std::string>& content) {
  engine::WWWForm form;
  if (Empty(content)) return form;
  ForEachParameter(*content, [&](std::string name, std::string value) { form.AddField(std::move(name), std::move(value)); });
  return form;
}

std::optional<WebRequest::Params> WebRequest::GetRequestParams(const std::optional<std::string>& content) {
  if (Empty(content)) return std::nullopt;
  Params params;
  ForEachParameter(*content, [&](std::string name, std::string value) {
    // Two empty pieces clash as well, so "a=1&&" throws. The name is copied, not moved, because
    // the message still needs it.
    if (!params.emplace(name, std::move(value)).second) {
      throw std::invalid_argument("the parameter \"" + name + "\" is given more than once");
    }
  });
  return params;
}

std::string WebRequest::PostRequest(const std::string& url, const TextCallback& callback,
                                    const std::optional<std::string>& param, int32_t tag) {
  if (!param) {
    if (callback) callback(false, tag, "");
    return "";
  }
  // Checked before anything is sent. The cast matters where char is signed: the byte 0xC3 would be
  // -61 there and pass.
  for (size_t i = 0; i < param->size(); ++i) {
    // Replacing such a byte would send other parameters than the caller's.
    if (static_cast<unsigned char>((*param)[i]) > 0x7F) {
      throw std::invalid_argument("PostRequest: the parameters hold a byte outside ASCII at " + std::to_string(i) +
                                  "; encode them first");
    }
  }
  const engine::HttpPost::Result result = engine::HttpPost::Send(url, *param, "application/x-www-form-urlencoded", 60,
                                                                 engine::Engine::Current().webRequests().bodyLimit());
  // Throws before the callback is reached, so on a transfer error the callback is not called.
  if (!result.error.empty()) throw std::runtime_error("PostRequest " + url + ": " + result.error);
  if (callback) callback(true, tag, result.body);
  return result.body;
}

}  // namespace NetFrameWork
