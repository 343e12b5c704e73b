/*
 * Fills a payment record from a JSON text, key by key, over the defaults that its header sets.
 */
#include "net/WeChatPayInfo.h"

#include "net/JsonRecord.h"

namespace NetFrameWork {

WeChatPayInfo WeChatPayInfo::FromJson(std::string_view text) {
  const JsonRecord json(text, "WeChatPayInfo");
  WeChatPayInfo record;
  json.Read("err_code", record.err_code);
  json.Read("pay_param", record.pay_param);
  json.Read("err_msg", record.err_msg);
  return record;
}

}  // namespace NetFrameWork
