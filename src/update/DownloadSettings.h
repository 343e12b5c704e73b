#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/WebRequest.h"

namespace engine {
class Random;
}

// The "download" section of the package's settings.json.
struct DownloadSettings {
  static constexpr const char* kSection = "download";
  static constexpr uint64_t kDefaultMaxContainerBytes = uint64_t{1} << 30;
  static constexpr uint64_t kDefaultMaxResponseBytes = engine::kDefaultMaxBodyBytes;

  // A compressed container (or an initial-pack entry) that announces more content than this
  // is refused before anything is allocated for it.
  uint64_t max_container_bytes = kDefaultMaxContainerBytes;
  // The most the body of one web request's answer may hold (the package download streams to
  // disk and has no such limit).
  uint64_t max_response_bytes = kDefaultMaxResponseBytes;
  // When set (64 hexadecimal digits, an Ed25519 public key), the update fetches a signature
  // beside each manifest and takes a missing or wrong one for a failed transfer of it.
  std::string update_public_key;

  // Fields left out keep their defaults; a field of the wrong kind throws, naming it.
  static DownloadSettings FromJson(const nlohmann::json& section);
  static nlohmann::json Generate(engine::Random& random);
};
