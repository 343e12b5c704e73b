#pragma once
#include <nlohmann/json.hpp>

#include "engine/Random.h"
#include "net/CDefNetCryptKey.h"
#include "net/CipherSettings.h"

namespace net_test {

// A fixed, valid cipher configuration installed for the test program.
inline const NetFrameWork::CipherSettings& UseTestCipher() {
  static const NetFrameWork::CipherSettings settings = [] {
    engine::Random random(424242);
    auto s = NetFrameWork::CipherSettings::FromJson(NetFrameWork::CipherSettings::Generate(random));
    NetFrameWork::CDefNetCryptKey::Configure(s);
    return s;
  }();
  return settings;
}

}  // namespace net_test
