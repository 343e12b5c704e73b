#pragma once
#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What every transfer of the engine shares: libcurl initialised once per process, peers'
// certificates and host names verified, only http, https and file URLs, and redirects that
// stay on http or https (a server cannot redirect a request to a local file).
class CurlOptions {
 public:
  static void GlobalInit();
  static void Apply(CURL* easy, char* errorBuffer);
  // The message of a failed transfer: libcurl's detailed text when it left one.
  static std::string ErrorText(CURLcode code, const char* errorBuffer);
  // "404 Not Found" from the status and the reason phrase of the last status line.
  static std::string StatusText(long status, const std::string& reason);
  // The reason phrase when the header line is a status line ("HTTP/1.1 404 Not Found").
  static bool ParseStatusLine(const char* data, size_t size, std::string& reason);
  // The value of a header line ("Content-Range: bytes 0-9/10") when its name is `name`;
  // header names are matched without regard to case, as HTTP has them.
  static std::optional<std::string_view> HeaderValue(std::string_view line, std::string_view name);
  // Whether the URL goes to libcurl (it has a scheme) rather than being a plain path.
  static bool IsUrl(const std::string& url);

  struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
  };
  using Easy = std::unique_ptr<CURL, EasyDeleter>;
};

}  // namespace engine
