#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace engine {

// A text or byte asset: the bytes as stored, and their text (UTF-8).
class TextAsset : public Asset {
 public:
  TextAsset(std::string name, std::vector<uint8_t> bytes) : Asset(std::move(name)), bytes_(std::move(bytes)) {}
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
