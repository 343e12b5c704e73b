#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "net/CDefNetCryptKey.h"
#include "net/CipherSettings.h"

namespace net_test {

// A fixed, valid cipher configuration for the test program.
inline const std::shared_ptr<const NetFrameWork::CipherSettings>& TestCipher() {
  static const auto settings = [] {
    engine::Random random(424242);
    return std::make_shared<const NetFrameWork::CipherSettings>(
        NetFrameWork::CipherSettings::FromJson(NetFrameWork::CipherSettings::Generate(random)));
  }();
  return settings;
}

// The test configuration, installed in the running engine (if one is running) as the
// program's start-up installs the package's.
inline const NetFrameWork::CipherSettings& UseTestCipher() {
  if (engine::Engine::TryCurrent() != nullptr) NetFrameWork::CDefNetCryptKey::Configure(*TestCipher());
  return *TestCipher();
}

}  // namespace net_test
