#pragma once
#include <array>
#include <cstdint>

namespace tools_test {

// The scrambler keeps the first key it is given for the rest of the process, so every test of
// this program that reads archives back scrambles them with this one.
inline constexpr std::array<uint8_t, 16> kKey = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};

}  // namespace tools_test
