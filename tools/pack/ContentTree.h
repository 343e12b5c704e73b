#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Archive.h"

namespace pack {

// What a content tree holds and how it is packed, from the tree's files and its content.json:
//
//   content/<module>/...        every file belongs to the module of its first folder
//   content/content.json        {
//     "modules":  {"pvp": ["main", "map"]},   direct dependencies of a module
//     "package":  ["map"],                    modules the package carries besides "main"
//     "archives": {"main/atlas/terrain": {"assets": ["main/atlas/terrain.png",
//                                                    {"file": "main/atlas/water.png", "name": "water"}],
//                                         "dependencies": ["main/atlas/common"]}},
//     "info":     [["status", "0"], ["notice", "hello"]]   lines of info.txt before "version"
//   }
//
// A file no archive names is an archive of its own, named by its path without extension: a
// script "main/lua/main.lua" is the archive main/lua/main.vbn holding the asset
// "main/lua/main", a picture "main/ui/bg.png" the archive main/ui/bg.vbn holding "bg". An
// asset's kind follows its file: .png, .jpg and .jpeg are textures, ".template.json"
// templates, anything else text; "kind" ("text", "texture", "template") says otherwise.
struct ContentTree {
  struct Asset {
    std::string name;
    std::filesystem::path file;  // relative to the content folder, "/" separated
    engine::AssetKind kind;
  };
  struct Archive {
    std::string name;  // "main/atlas/terrain.vbn", as spelt; the file is the lower-cased name
    std::string module;
    std::vector<Asset> assets;
    std::vector<std::string> dependencies;  // archive names, direct
  };

  std::vector<std::string> modules;  // the content's module folders, sorted
  std::vector<std::pair<std::string, std::vector<std::string>>> moduleDependencies;
  std::vector<std::string> packageModules;  // "main" first
  std::vector<Archive> archives;            // sorted by name
  std::vector<std::pair<std::string, std::string>> info;

  // Throws std::runtime_error naming the file or the key on anything that cannot be built: a
  // file outside a module folder, an unknown module, archive or kind, an asset named twice, two
  // archives one lower-cased file, an unsafe name or one the file list cannot carry, an entry
  // that is neither a file nor a folder (links to files count as files), a folder that cannot
  // be read.
  static ContentTree Read(const std::filesystem::path& content);
};

}  // namespace pack
