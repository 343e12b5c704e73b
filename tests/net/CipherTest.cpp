/*
 * Checks the payload ciphers and the settings they are built on. A decoder owns a key and gives it
 * out as four bytes; an encoder takes those bytes over, and from then on both step their keys once
 * per payload. Payloads must therefore be decoded in the order they were encoded. The fixture
 * installs test settings and an engine before each cipher test, while the settings tests need
 * neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetTestSettings.h"
#include "net/CDefNetCryptDecoder.h"
#include "net/CDefNetCryptEncoder.h"
#include "net/CNullCryptDecoder.h"
#include "net/CNullCryptEncoder.h"
#include "net/CipherSettings.h"
#include "support/TestEngine.h"

using namespace NetFrameWork;

namespace {

class Cipher : public ::testing::Test {
 protected:
  void SetUp() override { net_test::UseTestCipher(); }
  testing_support::TestEngine engine;  // the random key needs the engine's generator and clock
};

// An encoder and a decoder whose keys agree, as after a handshake.
std::pair<CDefNetCryptEncoder, CDefNetCryptDecoder> Pair(uint32_t key) {
  // The key travels from decoder to encoder, so the decoder must exist first and its bytes must be
  // copied before anything is encoded.
  CDefNetCryptEncoder enc;
  CDefNetCryptDecoder dec(key);
  uint8_t keys[4];
  dec.GetPublicKey(keys);
  enc.SetPublicKey(keys, 4);
  return {std::move(enc), std::move(dec)};
}

TEST_F(Cipher, DecodingAnEncodedPayloadGivesItBackAndTheKeySteps) {
  auto [enc, dec] = Pair(0xA1B2C3D4);
  std::vector<uint8_t> original(300);
  for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<uint8_t>(i * 7);
  // Two equal payloads, so that any difference after encoding can come only from the key.
  std::vector<uint8_t> first = original, second = original;
  ASSERT_EQ(enc.Encode(first.data(), 300), 300);
  ASSERT_EQ(enc.Encode(second.data(), 300), 300);
  EXPECT_NE(first, second);  // the key stepped between two equal payloads
  EXPECT_NE(first, original);
  // Both payloads were encoded before the first is decoded, so the decoder has to repeat the steps
  // by itself, in the same order.
  ASSERT_EQ(dec.Decode(first.data(), 300), 300);
  ASSERT_EQ(dec.Decode(second.data(), 300), 300);
  EXPECT_EQ(first, original);
  EXPECT_EQ(second, original);
}

// Recomputes the encoding independently: each byte is XORed with one key byte, the same for the
// whole payload, and the result is looked up in the encode map. The lengths include both sides of
// 512 as well as odd sizes.
TEST_F(Cipher, EveryLengthFollowsTheTablesAndTheKeyByte) {
  for (int32_t n : {1, 7, 8, 511, 512, 513, 4099}) {
    SCOPED_TRACE(n);
    std::vector<uint8_t> src(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) src[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 37 + 11);
    auto [enc, dec] = Pair(0x5EED0000u + static_cast<uint32_t>(n));
    CDefNetCryptKey key;
    // The key is copied before Encode runs, because encoding steps the encoder's own key and the
    // byte used could no longer be derived from it.
    key.SetKey(enc.Key());
    const uint8_t k = key.Changekey();
    std::vector<uint8_t> wire = src;
    enc.Encode(wire.data(), n);
    for (int32_t i = 0; i < n; ++i) {
      ASSERT_EQ(wire[static_cast<size_t>(i)], key.EncodeMap()[static_cast<uint8_t>(src[static_cast<size_t>(i)] ^ k)]) << i;
    }
    dec.Decode(wire.data(), n);
    EXPECT_EQ(wire, src);
  }
}

TEST_F(Cipher, EmptyOrTooSmallCallsDoNothingAndKeepTheKey) {
  auto [enc, dec] = Pair(77);
  // A second pair with the same key stays unused and shows what the state should still be after
  // the refused calls.
  auto [refEnc, refDec] = Pair(77);
  std::vector<uint8_t> src = {1, 2, 3, 4}, dst = {9, 9, 9};
  EXPECT_EQ(enc.Encode(src.data(), 0), 0);
  // Four source bytes do not fit in a destination of three; the call returns 0 and writes nothing,
  // not a shortened payload.
  EXPECT_EQ(enc.Encode(dst.data(), 3, src.data(), 4), 0);
  EXPECT_EQ(enc.Encode(nullptr, 4, src.data(), 4), 0);
  EXPECT_EQ(dst, (std::vector<uint8_t>{9, 9, 9}));
  EXPECT_EQ(dec.Decode(src.data(), 0), 0);
  EXPECT_EQ(dec.Decode(dst.data(), 3, src.data(), 4), 0);
  EXPECT_EQ(enc.Key(), refEnc.Key());
  EXPECT_EQ(dec.Key(), refDec.Key());
  std::vector<uint8_t> a = src, b = src;
  enc.Encode(a.data(), 4);
  refEnc.Encode(b.data(), 4);
  EXPECT_EQ(a, b);  // the next payload uses the key byte it would have used anyway
}

TEST_F(Cipher, FourArgumentFormsWriteTheDestination) {
  auto [enc, dec] = Pair(5);
  std::vector<uint8_t> src = {10, 20, 30}, mid(5, 0), back(3, 0);
  // The result is the number of bytes written, 3, not the destination size of 5.
  ASSERT_EQ(enc.Encode(mid.data(), 5, src.data(), 3), 3);
  ASSERT_EQ(dec.Decode(back.data(), 3, mid.data(), 3), 3);
  EXPECT_EQ(back, src);
}

TEST_F(Cipher, PublicKeyIsTheStateLeastSignificantByteFirst) {
  CDefNetCryptDecoder dec(0x11223344);
  uint8_t keys[12] = {};
  ASSERT_EQ(dec.GetPublicKey(keys), 4);
  EXPECT_EQ(std::vector<uint8_t>(keys, keys + 4), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));
  CDefNetCryptEncoder enc;
  // A longer buffer is accepted, and the key comes from its first four bytes.
  EXPECT_TRUE(enc.SetPublicKey(keys, 12));
  EXPECT_EQ(enc.Key(), 0x11223344u);
}

TEST_F(Cipher, TheRandomKeyMixesTheGeneratorWithTheFrameCount) {
  engine->random().Seed(99);
  // A separate generator with the same seed predicts the draw without using up a value of the
  // engine's own.
  uint32_t draw = static_cast<uint32_t>(engine::Random(99).Range(0, 65535));
  engine.Step(5);
  CDefNetCryptDecoder dec;
  EXPECT_EQ(dec.Key(), draw ^ static_cast<uint32_t>(engine->time().frameCount()));
  // The draw and the small frame count both fit in 16 bits, so their XOR does too.
  EXPECT_LT(dec.Key(), 65536u);
}

// The null decoder offers no key: it returns 0 and leaves the buffer untouched. Length and null
// checks still apply, so a null buffer or a destination of 2 for 3 bytes gives 0.
TEST_F(Cipher, NullCiphersLeaveBytesAlone) {
  CNullCryptEncoder enc;
  CNullCryptDecoder dec;
  uint8_t keys[4] = {1, 2, 3, 4};
  EXPECT_EQ(dec.GetPublicKey(keys), 0);
  EXPECT_EQ(std::vector<uint8_t>(keys, keys + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_TRUE(enc.SetPublicKey(keys, 4));
  std::vector<uint8_t> data = {5, 6, 7};
  EXPECT_EQ(enc.Encode(data.data(), 3), 3);
  EXPECT_EQ(dec.Decode(data.data(), 3), 3);
  EXPECT_EQ(enc.Encode(nullptr, 3), 0);
  EXPECT_EQ(data, (std::vector<uint8_t>{5, 6, 7}));
  std::vector<uint8_t> out(3);
  EXPECT_EQ(enc.Encode(out.data(), 3, data.data(), 3), 3);
  EXPECT_EQ(out, data);
  EXPECT_EQ(dec.Decode(out.data(), 2, data.data(), 3), 0);
  EXPECT_FLOAT_EQ(enc.GetMaxMulti(), 1.0f);
  EXPECT_TRUE(dec.CanUseSameBuff());
}

TEST(CipherSettings, GeneratedSettingsAreValidAndDiffer) {
  engine::Random a(1), b(2);
  auto sa = CipherSettings::FromJson(CipherSettings::Generate(a));
  auto sb = CipherSettings::FromJson(CipherSettings::Generate(b));
  EXPECT_NE(sa.encodeMap, sb.encodeMap);
  // The decode map must undo the encode map for all 256 values, which also proves that no value
  // occurs twice in the encode map.
  for (int x = 0; x < 256; ++x) EXPECT_EQ(sa.decodeMap[sa.encodeMap[static_cast<size_t>(x)]], x);
  EXPECT_GE(sa.keyShift, 16);
  EXPECT_LE(sa.keyShift, 24);
  EXPECT_EQ(CipherSettings::FromJson(sa.ToJson()).encodeMap, sa.encodeMap);
}

TEST(CipherSettings, BadSectionsAreRefusedNamingTheField) {
  engine::Random random(3);
  const nlohmann::json good = CipherSettings::Generate(random);
  // Returns a copy of the good section with one field replaced, or removed when the value is null,
  // so each case has a single fault.
  auto with = [&](const char* field, nlohmann::json value) {
    nlohmann::json j = good;
    if (value.is_null()) j.erase(field);
    else j[field] = value;
    return j;
  };
  std::string swapped = good["decode_map"];
  // Each map entry is two hex digits. Exchanging the first two entries keeps the text well formed,
  // but it no longer inverts the encode map.
  std::swap(swapped[0], swapped[2]);
  std::swap(swapped[1], swapped[3]);
  std::string duplicate = good["encode_map"];
  // Overwrites the first entry with the second: the length stays right, but one value now occurs
  // twice and another is gone.
  duplicate.replace(0, 2, duplicate.substr(2, 2));
  struct Case {
    nlohmann::json section;
    const char* field;
  };
  // 4294967296 is 2^32, one more than 32 bits can hold, and a shift of 25 is one above the largest
  // that the generated settings may have.
  const std::vector<Case> cases = {
      {with("encode_map", nullptr), "encode_map"},
      {with("encode_map", "00ff"), "encode_map"},
      {with("encode_map", 5), "encode_map"},
      {with("encode_map", duplicate), "encode_map"},
      {with("decode_map", std::string(512, 'g')), "decode_map"},
      {with("decode_map", swapped), "decode_map"},
      {with("key_multiplier", -1), "key_multiplier"},
      {with("key_multiplier", 4294967296ull), "key_multiplier"},
      {with("key_addend", "1"), "key_addend"},
      {with("key_shift", 25), "key_shift"},
      {with("key_shift", 8), "key_shift"},
      {with("key_shift", nullptr), "key_shift"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    try {
      CipherSettings::FromJson(c.section);
      // Reached only when FromJson did not throw. The failure is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      // The message must contain the field name, so an exception about some other field does not
      // pass.
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(CipherSettings::FromJson(nlohmann::json::array()), std::runtime_error);
}

}  // namespace
