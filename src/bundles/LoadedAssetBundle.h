#pragma once
#include <memory>

#include "engine/Archive.h"

// One open archive in the loader's table, with the number of uses it has.
class LoadedAssetBundle {
 public:
  // An entry whose archive did not open holds none and is counted like the others.
  explicit LoadedAssetBundle(std::shared_ptr<engine::Archive> bundle) : assetBundle(std::move(bundle)) {}
  // Closes the archive and destroys every asset loaded from it.
  void Unload() {
    if (assetBundle) assetBundle->Unload();
  }

  std::shared_ptr<engine::Archive> assetBundle;
  int dependenceCount = 1;
  // Its file was replaced (an update): the next use opens it again.
  bool stale = false;
};
