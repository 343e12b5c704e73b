/*
 * Collects form fields and turns the text ones into a URL-encoded body. One binary field makes the
 * whole form multipart, and its sender then reads the fields themselves instead of UrlEncoded.
 */
#include "engine/WWWForm.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

namespace engine {

void WWWForm::AddField(std::string name, std::string value) {
  fields_.push_back({std::move(name), std::move(value), false, {}, {}});
}

void WWWForm::AddBinaryData(std::string name, std::vector<uint8_t> data, std::string fileName, std::string mimeType) {
  fields_.push_back({std::move(name), std::string(data.begin(), data.end()), true, std::move(fileName),
                     std::move(mimeType)});
}

bool WWWForm::multipart() const {
  for (const Field& f : fields_) {
    if (f.binary) return true;
  }
  return false;
}

namespace {
std::string Escape(const std::string& text) {
  // libcurl takes a length of 0 to mean "measure the text yourself", so empty text is answered
  // here.
  if (text.empty()) return {};
  // libcurl accepts no handle here since 7.82.
  std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
  if (!escaped) throw std::runtime_error("cannot encode a form field");
  return escaped.get();
}
}  // namespace

std::string WWWForm::UrlEncoded() const {
  std::string body;
  bool first = true;
  for (const Field& f : fields_) {
    if (f.binary) continue;
    // Only a written field clears first, so a skipped binary field leaves no stray '&'. The fields
    // a="1" and b="x y" give "a=1&b=x%20y".
    if (!first) body += '&';
    first = false;
    body += Escape(f.name);
    body += '=';
    body += Escape(f.value);
  }
  return body;
}

}  // namespace engine
