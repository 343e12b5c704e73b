#include "common/DESEncrypt.h"

#include <stdexcept>

#include "common/Settings.h"

std::optional<DESEncrypt::Key> DESEncrypt::key_;

void DESEncrypt::Init() {
  if (!key_) key_ = Settings::Instance().scramblerKey();
}

void DESEncrypt::Init(const Key& key) {
  if (!key_) key_ = key;
}

void DESEncrypt::Apply(uint8_t* data, size_t size, const Key& key) {
  const size_t step = size > 10000 ? size / 10000 + 1 : 1;
  for (size_t i = 0; i < size; i += step) data[i] ^= key[i % 16];
}

std::vector<uint8_t>& DESEncrypt::DesEncrypt(std::vector<uint8_t>& inputBuffer) {
  if (!key_) throw std::logic_error("DESEncrypt used before DESEncrypt.Init");
  Apply(inputBuffer.data(), inputBuffer.size(), *key_);
  return inputBuffer;
}
