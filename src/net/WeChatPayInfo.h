#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace NetFrameWork {

// The answer of the payment service, read from JSON text by WebRequest::GetPayInfo.
struct WeChatPayInfo {
  int32_t err_code = -1;
  std::string pay_param;
  std::string err_msg;

  // Members left out keep the defaults above; `err_code` is a JSON integer. A member of the
  // wrong type, or a text that is no JSON object, throws std::invalid_argument naming it.
  static WeChatPayInfo FromJson(std::string_view text);
};

}  // namespace NetFrameWork
