#pragma once
#include "common/DESEncrypt.h"

namespace update_test {

// The scrambler keeps the first key it is given for the rest of the process, so every test of
// this program that scrambles or unscrambles uses this one.
inline const DESEncrypt::Key kKey = {7, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

}  // namespace update_test
