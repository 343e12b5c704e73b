/*
 * Keeps one optional key in the running engine's subsystems and XORs buffers with it. Init fills
 * the key once, and the key-less functions fetch it through CurrentKey, which throws while it is
 * unset.
 */
#include "common/DESEncrypt.h"

#include <optional>
#include <stdexcept>

#include "common/Settings.h"
#include "engine/Engine.h"

namespace {
// The running engine's key.
struct ScramblerKey {
  std::optional<DESEncrypt::Key> key;
};
std::optional<DESEncrypt::Key>& Current() { return engine::Engine::Current().subsystems().Get<ScramblerKey>().key; }
}  // namespace

void DESEncrypt::Init() {
  std::optional<Key>& key = Current();
  if (!key) key = Settings::Instance().scramblerKey();
}

void DESEncrypt::Init(const Key& key) {
  std::optional<Key>& current = Current();
  if (!current) current = key;
}

bool DESEncrypt::initialized() {
  engine::Engine* e = engine::Engine::TryCurrent();
  if (e == nullptr) return false;
  const ScramblerKey* state = e->subsystems().Find<ScramblerKey>();
  return state != nullptr && state->key.has_value();
}

const DESEncrypt::Key& DESEncrypt::CurrentKey() {
  const std::optional<Key>& key = Current();
  if (!key) throw std::logic_error("DESEncrypt used before DESEncrypt.Init");
  return *key;
}

void DESEncrypt::Apply(uint8_t* data, size_t size, const Key& key) {
  // The step depends on the whole length: 10,000 bytes give step 1, 25,000 give step 3 and so
  // 8,334 changed bytes. A buffer must therefore be unscrambled at the length it was scrambled at.
  const size_t step = size > 10000 ? size / 10000 + 1 : 1;
  for (size_t i = 0; i < size; i += step) data[i] ^= key[i % 16];
}

std::vector<uint8_t>& DESEncrypt::DesEncrypt(std::vector<uint8_t>& inputBuffer) {
  Apply(inputBuffer.data(), inputBuffer.size(), CurrentKey());
  return inputBuffer;
}
