/*
 * Reads the four login fields by key from a JSON text into a record that starts from the header's
 * defaults.
 */
#include "net/WeChatLogin.h"

#include "net/JsonRecord.h"

namespace NetFrameWork {

WeChatLogin WeChatLogin::FromJson(std::string_view text) {
  const JsonRecord json(text, "WeChatLogin");
  WeChatLogin record;
  json.Read("errcode", record.errcode);
  json.Read("errmsg", record.errmsg);
  json.Read("login_str", record.login_str);
  json.Read("login_sign", record.login_sign);
  return record;
}

}  // namespace NetFrameWork
