#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace engine {

enum class AssetKind : uint8_t { Text = 0, Texture = 1, Template = 2, Manifest = 3 };

// The packed-asset archive: a table of named entries, then their data.
//
//   "OPKA"  u16 version (1)  u16 flags (0)  u32 entry count
//   per entry: u16 name length, name (UTF-8), u8 kind, u64 offset into the data, u64 size
//   data
//
// All numbers little-endian. Names are unique and non-empty; every entry lies inside the
// data. Open fails cleanly on anything else.
class Archive {
 public:
  static constexpr uint16_t kVersion = 1;

  // The archive in `bytes`, or null with the reason in `error`.
  static std::shared_ptr<Archive> Open(std::vector<uint8_t> bytes, std::string* error = nullptr);

  const std::vector<std::string>& GetAllAssetNames() const { return names_; }
  bool Contains(std::string_view name) const;
  // The asset of that name, loaded once and kept until Unload; null when there is none.
  // An asset whose bytes do not decode as its kind (a broken picture or template) raises
  // std::runtime_error.
  Asset* LoadAsset(std::string_view name);
  // Closes the archive: its loaded assets are destroyed and its data released.
  void Unload();
  bool unloaded() const { return unloaded_; }

 private:
  struct Entry {
    std::string name;
    AssetKind kind;
    uint64_t offset;
    uint64_t size;
  };
  Archive() = default;
  const Entry* Find(std::string_view name) const;

  std::vector<uint8_t> bytes_;
  size_t dataStart_ = 0;
  std::vector<Entry> entries_;
  std::vector<std::string> names_;
  std::vector<std::pair<std::string, std::shared_ptr<Asset>>> loaded_;
  bool unloaded_ = false;
};

// Builds an archive's bytes.
class ArchiveWriter {
 public:
  void Add(std::string name, AssetKind kind, std::vector<uint8_t> data);
  void AddText(std::string name, std::string_view text);
  std::vector<uint8_t> Finish() const;

 private:
  struct Entry {
    std::string name;
    AssetKind kind;
    std::vector<uint8_t> data;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
