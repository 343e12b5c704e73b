#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace NetFrameWork {

// The "net" section of the package's settings.json: limits of the game-server connection.
//   "max_send_wait_bytes": the most bytes (frames with their length fields) that may wait to be
//     sent behind the full send ring buffer; a payload beyond is refused with an error to the
//     script that sends it. Default 4194304 (4 MiB).
//   "handshake_timeout_seconds": a connection whose handshake reply has not come within this
//     long is lost (OffseLine); 0 waits for ever. Default 10.
struct NetSettings {
  static constexpr const char* kSection = "net";
  static constexpr int64_t kDefaultMaxSendWaitBytes = int64_t{4} << 20;
  static constexpr double kDefaultHandshakeTimeoutSeconds = 10;

  int64_t max_send_wait_bytes = kDefaultMaxSendWaitBytes;
  double handshake_timeout_seconds = kDefaultHandshakeTimeoutSeconds;

  // Fields left out keep their defaults, and so does an absent (null) section; a field of the
  // wrong kind or out of range throws, naming it.
  static NetSettings FromJson(const nlohmann::json& section);
  // A fresh section: the defaults, written out so they can be edited.
  static nlohmann::json Generate();
};

}  // namespace NetFrameWork
