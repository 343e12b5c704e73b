#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "NetTestSettings.h"
#include "net/SubstituteBytes.h"

using namespace NetFrameWork;

namespace {

using Form = std::function<void(const SubstitutionTable&, uint8_t, uint8_t, uint8_t*, const uint8_t*, int32_t)>;

struct NamedForm {
  const char* name;
  Form run;
  bool available;
};

void PrintTo(const NamedForm& form, std::ostream* os) { *os << form.name; }

class SubstituteBytesForm : public ::testing::TestWithParam<NamedForm> {};

constexpr int32_t kLongest = 600;
constexpr int32_t kSlack = 40;  // guard bytes around the written range, and room for offsets
constexpr uint8_t kGuard = 0xA5;

// The lengths tried with a key: for every key, every length up to two 32-byte blocks (where
// the vector form goes from its tail alone to a block and a tail), each block's edges up to the
// longest, and the longest; between them, a fifth of the lengths, a different fifth for each
// key. So every key meets every tail length, and every length is met by about 51 keys per side.
bool Sampled(int key, int32_t n) {
  if (n <= 65 || n >= kLongest - 1) return true;
  if (n % 32 == 0 || n % 32 == 1 || n % 32 == 31) return true;
  return (n * 3 + key) % 5 == 0;
}

// Every form, for every key byte on either side of the lookup (the encoder's and the decoder's
// place), lengths from 0 to 600, from and to unaligned addresses, out of place and in place,
// writes exactly table[in ^ before] ^ after over the payload and nothing around it.
TEST_P(SubstituteBytesForm, GivesTheBytesOfTheTableForEveryKeyLengthAndOffset) {
  const NamedForm& form = GetParam();
  if (!form.available) GTEST_SKIP() << "this processor lacks the " << form.name << " form";
  const SubstitutionTable& table = net_test::UseTestCipher().encodeMap;
  std::vector<uint8_t> source(kLongest + 2 * kSlack), expected(kLongest), out(kLongest + 2 * kSlack);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 113 + (i >> 8));
  for (int key = 0; key < 256; ++key) {
    for (bool encoding : {true, false}) {
      const auto before = static_cast<uint8_t>(encoding ? key : 0), after = static_cast<uint8_t>(encoding ? 0 : key);
      for (int32_t n = 0; n <= kLongest; ++n) {
        if (!Sampled(key, n)) continue;
        const int32_t from = (key + n) % 32, to = (key * 7 + n * 3) % 32;
        const uint8_t* in = source.data() + kSlack + from;
        for (int32_t i = 0; i < n; ++i) expected[static_cast<size_t>(i)] = static_cast<uint8_t>(table[in[i] ^ before] ^ after);
        const bool inPlace = (key + n) % 5 == 0;
        std::fill(out.begin(), out.end(), kGuard);
        uint8_t* dst = out.data() + kSlack + to;
        if (inPlace) std::copy_n(in, n, dst);
        form.run(table, before, after, dst, inPlace ? dst : in, n);
        const bool payloadRight = std::equal(dst, dst + n, expected.begin());
        const bool aroundUntouched = std::all_of(out.begin(), out.begin() + kSlack + to, [](uint8_t b) { return b == kGuard; }) &&
                                     std::all_of(dst + n, out.data() + out.size(), [](uint8_t b) { return b == kGuard; });
        if (!payloadRight || !aroundUntouched) {
          FAIL() << form.name << (inPlace ? " in place" : "") << ", key " << key << (encoding ? " before" : " after")
                 << " the lookup, length " << n << ", offsets " << from << " -> " << to << ": "
                 << (payloadRight ? "wrote outside the payload" : "wrong bytes");
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, SubstituteBytesForm,
                         ::testing::Values(NamedForm{"scalar", SubstituteBytesScalar, true},
                                           NamedForm{"vector", SubstituteBytesVector, VectorSubstitutionAvailable()},
                                           NamedForm{"chosen", SubstituteBytes, true}),
                         [](const ::testing::TestParamInfo<NamedForm>& p) { return std::string(p.param.name); });

}  // namespace
