#pragma once

// The suffix every archive name ends with.
class AssetBundleConfig {
 public:
  static constexpr const char* SUFFIX = ".vbn";
};
