/*
 * Checks that FromJson fills in defaults, enforces the limits of both settings and names the
 * offending field when it throws, and that it accepts what Generate writes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/NetSettings.h"

namespace {

TEST(NetSettings, ReadsTheLimitsAndNamesABadField) {
  using NetFrameWork::NetSettings;
  // Rows that name a refused field leave the last two columns unread. The smallest accepted wait
  // limit, 65537, is just enough for one largest frame: 65535 payload bytes plus 2 length bytes. A
  // timeout of 0 is valid.
  const struct {
    const char* json;
    const char* refusedField;  // null: accepted
    int64_t sendWait;
    double timeout;
  } cases[] = {
      {"null", nullptr, NetSettings::kDefaultMaxSendWaitBytes, 10},
      {"{}", nullptr, NetSettings::kDefaultMaxSendWaitBytes, 10},
      {R"({"max_send_wait_bytes": 65537, "handshake_timeout_seconds": 0})", nullptr, 65537, 0},
      {R"({"handshake_timeout_seconds": 2.5})", nullptr, NetSettings::kDefaultMaxSendWaitBytes, 2.5},
      {R"({"max_send_wait_bytes": 65536})", "max_send_wait_bytes", 0, 0},
      {R"({"max_send_wait_bytes": -1})", "max_send_wait_bytes", 0, 0},
      {R"({"max_send_wait_bytes": "4"})", "max_send_wait_bytes", 0, 0},
      {R"({"handshake_timeout_seconds": -1})", "handshake_timeout_seconds", 0, 0},
      {R"({"handshake_timeout_seconds": 1e300})", "handshake_timeout_seconds", 0, 0},
      {"[]", "\"net\"", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto section = nlohmann::json::parse(c.json);
    if (c.refusedField != nullptr) {
      try {
        NetSettings::FromJson(section);
        ADD_FAILURE() << "accepted";
      } catch (const std::runtime_error& e) {
        // Only std::runtime_error is caught, so a type error thrown by the JSON library itself
        // would escape and fail the test.
        EXPECT_NE(std::string(e.what()).find(c.refusedField), std::string::npos) << e.what();
      }
    } else {
      NetSettings s = NetSettings::FromJson(section);
      EXPECT_EQ(s.max_send_wait_bytes, c.sendWait);
      EXPECT_EQ(s.handshake_timeout_seconds, c.timeout);
    }
  }
  NetSettings fresh = NetSettings::FromJson(NetSettings::Generate());
  EXPECT_EQ(fresh.max_send_wait_bytes, NetSettings::kDefaultMaxSendWaitBytes);
  EXPECT_EQ(fresh.handshake_timeout_seconds, NetSettings::kDefaultHandshakeTimeoutSeconds);
}

}  // namespace
