/*
 * Prepares libcurl for the engine's transfers and interprets what they report. GlobalInit has to
 * run before easy handles are made; Apply then sets up a handle with its error buffer, and
 * ErrorText reads that buffer if the transfer fails. The remaining functions are stateless helpers
 * for status text, header lines and URLs.
 */
#include "engine/CurlOptions.h"

#include <mutex>
#include <stdexcept>

namespace engine {

void CurlOptions::GlobalInit() {
  static std::once_flag once;
  // If the initialisation throws, the flag stays unset and the next caller tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl cannot start");
  });
}

void CurlOptions::Apply(CURL* easy, char* errorBuffer) {
  // An empty buffer tells ErrorText that libcurl left no detail, so it falls back on the code's
  // general text. libcurl keeps the pointer: the buffer needs CURL_ERROR_SIZE bytes and must last
  // as long as the handle uses it.
  errorBuffer[0] = '\0';
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Outpost");
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
}

std::string CurlOptions::ErrorText(CURLcode code, const char* errorBuffer) {
  if (errorBuffer != nullptr && errorBuffer[0] != '\0') return errorBuffer;
  return curl_easy_strerror(code);
}

std::string CurlOptions::StatusText(long status, const std::string& reason) {
  std::string text = std::to_string(status);
  if (!reason.empty()) text += " " + reason;
  return text;
}

bool CurlOptions::ParseStatusLine(const char* data, size_t size, std::string& reason) {
  std::string_view line(data, size);
  // Other header lines leave `reason` as it was.
  if (line.substr(0, 5) != "HTTP/") return false;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  // HTTP/1.1 404 Not Found: the reason follows the second blank, and HTTP/2 has none.
  size_t first = line.find(' ');
  size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  reason = second == std::string_view::npos ? std::string() : std::string(line.substr(second + 1));
  return true;
}

std::optional<std::string_view> CurlOptions::HeaderValue(std::string_view line, std::string_view name) {
  // The colon must follow the name at once, so "Content" does not match "Content-Range: bytes
  // 0-9/10".
  if (line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < name.size(); ++i) {
    if (lower(line[i]) != lower(name[i])) return std::nullopt;
  }
  std::string_view value = line.substr(name.size() + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
  // This is a view into `line`, valid only while those characters live.
  return value;
}

bool CurlOptions::IsUrl(const std::string& url) {
  size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return false;
  }
  return true;
}

}  // namespace engine
