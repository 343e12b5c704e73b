#pragma once
#include <string>

// Result codes shared across the host, and the one scratch text builder that the text
// functions reuse on the main thread instead of allocating a builder per call.
class CoreGlobal {
 public:
  static constexpr int S_OK = 1;
  static constexpr int S_FALSE = 0;
  static constexpr int S_ERROR = -1;
  static constexpr int INDEX_NONE = -1;

  // UTF-16 code units, as the text functions count positions. Main thread only.
  static std::u16string s_strBuilder;
};
