#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WWWForm.h"
#include "engine/WebRequest.h"
#include "net/WeChatLogin.h"
#include "net/WeChatPayInfo.h"

namespace NetFrameWork {

// HTTP for the scripts beside the game-server connection: GET and form POST whose answer
// comes back to a callback with the caller's tag, a file upload as a multipart form, a fetch
// that deletes the local file afterwards, and the login and payment records read from JSON.
// Each request is a task of this component (it ends with the scene object); callbacks run on
// the main thread. Parameters are one text "name=value&name=value", encoded by the caller.
//
// The log gets the address, the status and the answer's length, never the answer itself:
// answers carry login tokens and payment parameters.
class WebRequest : public engine::Component {
 public:
  // (success, tag, answer text or error text)
  using TextCallback = std::function<void(bool success, int32_t tag, const std::string& text)>;
  // (success, tag, value): only failures are reported, with the value 0.
  using FetchCallback = std::function<void(bool success, int32_t tag, float value)>;
  using Params = std::map<std::string, std::string>;

  // The instance the scripts use; scripts store the component they made here (SetInstance),
  // and a restarted Lua state finds none.
  static engine::ObjectRef<WebRequest> Instance;
  static void SetInstance(engine::ObjectRef<WebRequest> instance);

  // Goes 0, 1, 0, 1, ... into the names of uploaded files.
  int32_t voice_count = 0;

  // A POST of the parameters as a form (post) or a GET of url?data; always true.
  bool GetData(const std::string& url, TextCallback callback, std::optional<std::string> data = {}, int32_t tag = 0,
               bool post = true);
  // Uploads the local file at the path `data` as the field "file" of a multipart form, with
  // the field "name" = "{guid}_{voice_count}_{file name}"; always true. A file that cannot
  // be read is not sent: the callback gets false and the read error.
  bool UploadWWWData(const std::string& url, int64_t guid, TextCallback callback, std::optional<std::string> data = {},
                     int32_t tag = 0);
  // Fetches an http(s) address, or a local path as a file URL, and then deletes the local
  // file (never anything for a remote address), whether or not the fetch worked; always true.
  bool GetWWWData(const std::string& url, FetchCallback callback, std::optional<std::string> data = {},
                  int32_t tag = 0);
  WeChatLogin GetLogin(const std::string& data) const { return WeChatLogin::FromJson(data); }
  WeChatPayInfo GetPayInfo(const std::string& data) const { return WeChatPayInfo::FromJson(data); }
  // There is no audio here: nothing comes of a finished request.
  void GetAudioClip(const engine::WebRequest& /*www*/) const {}

  // The task bodies.
  engine::Task SendGet(std::string _url, TextCallback callback, std::optional<std::string> data, int32_t tag);
  engine::Task SendPost(std::string _url, TextCallback callback, std::optional<std::string> data, int32_t tag);
  engine::Task SendFilePost(std::string _url, int64_t guid, TextCallback callback, std::optional<std::string> file,
                            int32_t tag);
  engine::Task SendWWWGet(std::string _url, FetchCallback callback, std::optional<std::string> data, int32_t tag);

  // The fields of a parameter text in its order: "k=v=w" is k = v, "flag" is flag = "", and an
  // empty piece an empty name and value. An empty form for a null or empty text.
  static engine::WWWForm GetRequestWWWForm(const std::optional<std::string>& content);
  // The same as a map; null for a null or empty text; a repeated name throws
  // std::invalid_argument.
  static std::optional<Params> GetRequestParams(const std::optional<std::string>& content);

  // One POST of `param` (ASCII, already encoded) as a form body, holding the calling thread
  // until the whole answer is read; the callback and the result get the answer's text. A
  // null `param` is a failure with empty text. Transfer errors and error statuses throw
  // std::runtime_error; a byte outside ASCII throws std::invalid_argument. Host code only.
  std::string PostRequest(const std::string& url, const TextCallback& callback, const std::optional<std::string>& param,
                          int32_t tag);

 private:
  // Logs the outcome of a finished GET or POST and hands it to the callback.
  static void Answer(const char* method, const std::string& url, const engine::WebRequest& request,
                     const TextCallback& callback, int32_t tag);
};

}  // namespace NetFrameWork
