/*
 * Sends one POST with libcurl's easy interface and blocks until it ends. During the transfer curl
 * calls OnHeader and OnBody, which gather the answer in a Received. Send then picks one error from
 * the size limit, the transfer result and the status, in that order.
 */
#include "engine/HttpPost.h"

#include <curl/curl.h>

#include "engine/CurlOptions.h"

namespace engine {

namespace {
struct Received {
  std::string body;
  std::string reason;
  uint64_t limit = 0;
  bool overLimit = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* out) {
  auto& received = *static_cast<Received*>(out);
  // Exactly limit bytes pass: with a limit of 100 and 90 held, 10 more fit but 11 do not.
  // Returning 0 makes curl stop with a write error, so the flag records the real cause.
  if (received.body.size() + size * count > received.limit) {
    received.overLimit = true;
    return 0;
  }
  received.body.append(data, size * count);
  return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* out) {
  auto& received = *static_cast<Received*>(out);
  std::string reason;
  if (CurlOptions::ParseStatusLine(data, size * count, reason)) {
    received.reason = reason;
    // A new status line starts another answer, as after a redirect, so the earlier body is
    // dropped.
    received.body.clear();
  }
  return size * count;
}
}  // namespace

HttpPost::Result HttpPost::Send(const std::string& url, const std::string& body, const std::string& contentType,
                                long timeoutSeconds, uint64_t maxBodyBytes) {
  CurlOptions::GlobalInit();
  Result result;
  CurlOptions::Easy easy(curl_easy_init());
  if (!easy) {
    result.error = "cannot start a transfer";
    return result;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Received received;
  received.limit = maxBodyBytes;
  CurlOptions::Apply(easy.get(), errorBuffer);
  curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_POST, 1L);
  // The explicit size lets the body hold zero bytes; curl does not copy it, so it must outlive the
  // transfer.
  curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT, timeoutSeconds);
  curl_slist* headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
  // An empty value removes the header curl may add for larger bodies, which would make it wait for
  // a 100 Continue.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &received);
  curl_easy_setopt(easy.get(), CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy.get(), CURLOPT_HEADERDATA, &received);
  CURLcode code = curl_easy_perform(easy.get());
  curl_slist_free_all(headers);
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
  result.body = std::move(received.body);
  if (received.overLimit) {
    result.body.clear();
    result.error = "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    result.error = CurlOptions::ErrorText(code, errorBuffer);
  } else if (result.status >= 400) {
    result.error = CurlOptions::StatusText(result.status, received.reason);
  }
  return result;
}

}  // namespace engine
