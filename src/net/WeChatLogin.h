#pragma once
#include <string>
#include <string_view>

namespace NetFrameWork {

// The answer of the login service, read from JSON text by WebRequest::GetLogin.
struct WeChatLogin {
  std::string errcode = "-1";
  std::string errmsg;
  std::string login_str;
  std::string login_sign;

  // Members left out keep the defaults above; a member of the wrong type, or a text that is no
  // JSON object, throws std::invalid_argument naming it.
  static WeChatLogin FromJson(std::string_view text);
};

}  // namespace NetFrameWork
