/*
 * Feeds platform sections to PlatformSettings and looks at both outcomes. A valid section is
 * passed on through Configure and read back from the static fields of the bridge and the facade.
 * Broken sections differ from the valid one in a single field, so the error can be tied to that
 * field.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Bridge_android.h"
#include "platform/MultiPlatform.h"
#include "platform/PlatformSettings.h"

#include <nlohmann/json.hpp>

namespace {

// Built anew on each call, so a case can erase or replace a field without touching the next case.
nlohmann::json Section() {
  return {{"activity_name", "com.tarnvel.qk_7m.MainActivity"},
          {"wechat_app_id", "wx0123456789abcdef"},
          {"amap_key_ios", "0123456789abcdef0123456789abcdef"},
          {"amap_key_android", "fedcba9876543210fedcba9876543210"}};
}

TEST(PlatformSettings, TheSectionConfiguresTheBridgeAndTheRecords) {
  PlatformWork::MultiPlatform::Configure(PlatformSettings::FromJson(Section()));
  EXPECT_EQ(Bridge_android::activity_name, "com.tarnvel.qk_7m.MainActivity");
  EXPECT_EQ(PlatformWork::MultiPlatform::WeChat->AppID, "wx0123456789abcdef");
  EXPECT_EQ(PlatformWork::MultiPlatform::amapCfg->AmapKeyIOS, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(PlatformWork::MultiPlatform::amapCfg->AmapKeyAndroid, "fedcba9876543210fedcba9876543210");
  // The placeholders must pass the same checks as real values, since other tests configure the
  // facade with them.
  EXPECT_NO_THROW(PlatformSettings::FromJson(PlatformSettings::Placeholders()));
}

TEST(PlatformSettings, AMissingOrMalformedFieldIsNamedButItsValueIsNot) {
  struct Case {
    const char* field;
    nlohmann::json value;  // null: the field is left out
    const char* message;
  };
  // Some values are close misses: "w0123456789abcdef0" has the right 18 characters, but its second
  // one is a digit instead of a letter.
  const Case cases[] = {
      {"activity_name", nullptr, "\"platform.activity_name\" is missing"},
      {"activity_name", "com.tarnvel.qk-7m.Main Activity", "\"platform.activity_name\" must be a Java class name"},
      {"activity_name", 7, "\"platform.activity_name\" must be a Java class name"},
      {"wechat_app_id", "wx0123456789ABCDEF", "\"platform.wechat_app_id\" must be two letters and 16 lower-case"},
      {"wechat_app_id", "w0123456789abcdef0", "\"platform.wechat_app_id\" must be two letters"},
      {"amap_key_ios", "0123456789abcdef", "\"platform.amap_key_ios\" must be 32 lower-case"},
      {"amap_key_android", nullptr, "\"platform.amap_key_android\" is missing"},
  };
  for (const Case& c : cases) {
    nlohmann::json section = Section();
    if (c.value.is_null()) {
      // The field is removed, not stored as null, so the missing case tests a key that is really
      // absent.
      section.erase(c.field);
    } else {
      section[c.field] = c.value;
    }
    try {
      PlatformSettings::FromJson(section);
      // Reached only if FromJson did not throw. It records a failure without ending the test, so
      // the remaining cases still run.
      ADD_FAILURE() << c.field << " " << c.value << " was taken";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
      if (c.value.is_string()) {
        // The rejected text must not appear in the message, as it could be a key. The number 7 is
        // left out because only string values are compared.
        EXPECT_EQ(message.find(c.value.get<std::string>()), std::string::npos) << message;
      }
    }
  }
  // The section itself must be an object; null and an array are refused with the same exception
  // type as a bad field.
  EXPECT_THROW(PlatformSettings::FromJson(nullptr), std::runtime_error);
  EXPECT_THROW(PlatformSettings::FromJson(nlohmann::json::array()), std::runtime_error);
}

}  // namespace
