// Arbitrary text through the grid types' parsers: no crash and no read outside the text (the
// text lives in a heap block of exactly its size). The result must also be what the text
// says: zero unless the comma count fits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "map/RectInt.h"
#include "map/Vector2Int.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One unit per byte, from an alphabet rich in commas, signs and digits (plus a CJK tag
  // character and a lone surrogate), so that the comma counts that parse come up often.
  static constexpr char16_t kAlphabet[] = {u',', u',', u',', u'-', u'0', u'1', u'2', u'5', u'7', u'9',
                                           u' ', u'\t', u'a', u'(', u')', 0x5750, 0xD800, 0};
  const size_t units = size;
  auto text = std::make_unique<char16_t[]>(units == 0 ? 1 : units);
  for (size_t i = 0; i < units; ++i) {
    text[i] = data[i] < 0xF0 ? kAlphabet[data[i] % (sizeof(kAlphabet) / sizeof(kAlphabet[0]))] : char16_t(data[i] << 4);
  }
  std::u16string_view view(text.get(), units);
  size_t commas = 0;
  for (char16_t c : view) commas += c == u',';
  const Vector2Int v = Vector2Int::TryParse(view);
  const RectInt r = RectInt::TryParse(view);
  if ((commas != 2 && v != Vector2Int()) || (commas != 4 && r != RectInt())) {
    std::fprintf(stderr, "fuzz_grid_text: a value from text with %zu commas\n", commas);
    std::abort();
  }
  return 0;
}
