#pragma once

// The archive suffix and the module every installation owns.
class AssetBundleConfig {
 public:
  static constexpr const char* SUFFIX = ".vbn";
  static constexpr const char* DEFAULT_MODULE = "main";
};
