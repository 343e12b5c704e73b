/*
 * Parses small JSON sections into DownloadSettings and checks the resulting limits and key, or the
 * exception for a bad value. A table covers both byte limits, a generated section must read back
 * as the defaults, and the key test covers length, digits and type.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Random.h"
#include "update/DownloadSettings.h"

namespace {

TEST(DownloadSettings, ReadsTheLimitsAndNamesABadField) {
  const struct {
    const char* json;
    uint64_t limit;  // 0: refused
    // Rows that leave this out expect the default of 2^30 = 1073741824 bytes, so the row with a
    // container limit of 5000 also shows that one field does not disturb the other.
    uint64_t responseLimit = uint64_t{1} << 30;
  } cases[] = {
      {"{}", uint64_t{1} << 30},
      {R"({"max_container_bytes": 5000})", 5000},
      {R"({"max_container_bytes": 0})", 0},
      {R"({"max_container_bytes": -1})", 0},
      {R"({"max_container_bytes": 1.5})", 0},
      {R"({"max_container_bytes": "1"})", 0},
      {R"({"max_response_bytes": 7000})", uint64_t{1} << 30, 7000},
      {R"({"max_response_bytes": 0})", 0},
      {R"({"max_response_bytes": "big"})", 0},
      {"[]", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto section = nlohmann::json::parse(c.json);
    if (c.limit == 0) {
      try {
        DownloadSettings::FromJson(section);
        // Reached when FromJson did not throw; without it a wrongly accepted value would pass
        // unnoticed.
        ADD_FAILURE() << "accepted";
      } catch (const std::runtime_error& e) {
        // The message has to name the section, so that a reader of the log can find the bad
        // setting.
        EXPECT_NE(std::string(e.what()).find("download"), std::string::npos) << e.what();
      }
    } else {
      EXPECT_EQ(DownloadSettings::FromJson(section).max_container_bytes, c.limit);
      EXPECT_EQ(DownloadSettings::FromJson(section).max_response_bytes, c.responseLimit);
    }
  }
  engine::Random random(1);
  const DownloadSettings generated = DownloadSettings::FromJson(DownloadSettings::Generate(random));
  EXPECT_EQ(generated.max_container_bytes, DownloadSettings::kDefaultMaxContainerBytes);
  EXPECT_EQ(generated.max_response_bytes, DownloadSettings::kDefaultMaxResponseBytes);
}

TEST(DownloadSettings, AnUpdateKeyIsAnEd25519PublicKeyInHex) {
  const std::string key(64, 'a');
  EXPECT_EQ(DownloadSettings::FromJson(nlohmann::json{{"update_public_key", key}}).update_public_key, key);
  EXPECT_EQ(DownloadSettings::FromJson(nlohmann::json::object()).update_public_key, "") << "none: manifests unsigned";
  // The bad values are 63 digits instead of 64, 64 characters outside the hex range, and a number
  // instead of a string. 64 hex digits make the 32 bytes of an Ed25519 public key.
  for (const nlohmann::json& bad : {nlohmann::json(key.substr(1)), nlohmann::json(std::string(64, 'g')), nlohmann::json(5)}) {
    EXPECT_THROW(DownloadSettings::FromJson(nlohmann::json{{"update_public_key", bad}}), std::runtime_error) << bad;
  }
}

}  // namespace
