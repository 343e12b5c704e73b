/*
 * Writes packed archives and reads assets back out of them. ArchiveWriter collects entries, and
 * Finish lays out the header, the table and then the data. Archive::Open checks the whole table
 * before it hands out an archive, so LoadAsset can slice the bytes with no bounds checks of its
 * own. Each asset is decoded on first request and kept until Unload drops the assets and the bytes
 * together.
 */
#include "engine/Archive.h"

#include <cstring>
#include <set>
#include <stdexcept>

#include "engine/ArchiveManifest.h"
#include "engine/TemplateAsset.h"
#include "engine/TextAsset.h"
#include "engine/Texture.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'O', 'P', 'K', 'A'};
constexpr size_t kHeaderSize = 12;

// A little-endian cursor over bytes it borrows, which must outlive it. Uint and Text do not check
// bounds, so callers ask Has (or check the size themselves) first.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : bytes_(b) {}
  // Subtracting from the size keeps a huge n from wrapping, as pos_ + n could; it holds as long as
  // pos_ never passes the end.
  bool Has(size_t n) const { return bytes_.size() - pos_ >= n; }
  uint64_t Uint(int width) {
    uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= uint64_t{bytes_[pos_ + static_cast<size_t>(i)]} << (8 * i);
    pos_ += static_cast<size_t>(width);
    return v;
  }
  std::string Text(size_t n) {
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  size_t pos() const { return pos_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t pos_ = 0;
};

// Lowest byte first, so 0x0102 at width 2 becomes 02 01. Bits above the width are dropped.
void PutUint(std::vector<uint8_t>& out, uint64_t v, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::shared_ptr<Archive> Archive::Open(std::vector<uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* why) -> std::shared_ptr<Archive> {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not an archive");
  Reader r(bytes);
  r.Text(4);
  if (r.Uint(2) != kVersion) return fail("unsupported archive version");
  r.Uint(2);
  const uint64_t count = r.Uint(4);
  // Each entry takes at least 20 bytes of table: a count beyond that cannot be real.
  if (count > (bytes.size() - kHeaderSize) / 20) return fail("archive entry table is truncated");
  // The constructor is private, which rules out std::make_shared here.
  std::shared_ptr<Archive> archive(new Archive());
  std::set<std::string, std::less<>> seen;
  for (uint64_t i = 0; i < count; ++i) {
    if (!r.Has(2)) return fail("archive entry table is truncated");
    const size_t nameLength = static_cast<size_t>(r.Uint(2));
    if (nameLength == 0) return fail("archive entry without a name");
    // The 17 bytes after the name are the kind (1), the offset (8) and the size (8).
    if (!r.Has(nameLength + 17)) return fail("archive entry table is truncated");
    Entry e;
    e.name = r.Text(nameLength);
    const uint64_t kind = r.Uint(1);
    // Relies on Manifest being the last enumerator: a kind added after it must become the new
    // bound, and LoadAsset needs a case for it.
    if (kind > static_cast<uint64_t>(AssetKind::Manifest)) return fail("archive entry of an unknown kind");
    e.kind = static_cast<AssetKind>(kind);
    e.offset = r.Uint(8);
    e.size = r.Uint(8);
    if (!seen.insert(e.name).second) return fail("archive holds two entries of one name");
    archive->entries_.push_back(std::move(e));
  }
  archive->dataStart_ = r.pos();
  const uint64_t dataSize = bytes.size() - archive->dataStart_;
  for (const Entry& e : archive->entries_) {
    // Comparing the size with what is left after the offset avoids offset + size, which could wrap
    // at 64 bits. With 100 bytes of data, offset 40 and size 61 fail since only 60 remain, while
    // an empty entry at offset 100 passes.
    if (e.offset > dataSize || e.size > dataSize - e.offset) return fail("archive entry lies outside the data");
    archive->names_.push_back(e.name);
  }
  // Moved only now, because the reader refers to `bytes` and the checks above need its size.
  archive->bytes_ = std::move(bytes);
  return archive;
}

const Archive::Entry* Archive::Find(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

bool Archive::Contains(std::string_view name) const { return !unloaded_ && Find(name) != nullptr; }

// The returned pointer is borrowed from loaded_, so a caller must not delete it. If decoding
// throws, nothing has been added to loaded_ and the next call decodes again.
Asset* Archive::LoadAsset(std::string_view name) {
  if (unloaded_) return nullptr;
  for (auto& [loadedName, asset] : loaded_) {
    if (loadedName == name) return asset.get();
  }
  const Entry* e = Find(name);
  if (e == nullptr) return nullptr;
  auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(dataStart_ + e->offset);
  std::vector<uint8_t> data(begin, begin + static_cast<std::ptrdiff_t>(e->size));
  std::shared_ptr<Asset> asset;
  switch (e->kind) {
    case AssetKind::Text: asset = std::make_shared<TextAsset>(e->name, std::move(data)); break;
    case AssetKind::Manifest:
      asset = ArchiveManifest::Parse(e->name, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
      break;
    case AssetKind::Texture:
      try {
        asset = Texture::FromImage(data, e->name);
      } catch (const std::runtime_error& error) {
        // The asset's name is added because the picture decoder's message alone may not tell which
        // entry is broken.
        throw std::runtime_error("asset " + e->name + ": " + error.what());
      }
      break;
    case AssetKind::Template:
      asset = TemplateAsset::Parse(e->name, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
      break;
  }
  Asset* raw = asset.get();
  loaded_.emplace_back(e->name, std::move(asset));
  return raw;
}

// The entry table and the names stay, so GetAllAssetNames still lists them; it is unloaded_ that
// makes Contains false and LoadAsset null afterwards.
void Archive::Unload() {
  loaded_.clear();
  bytes_.clear();
  bytes_.shrink_to_fit();
  unloaded_ = true;
}

void ArchiveWriter::Add(std::string name, AssetKind kind, std::vector<uint8_t> data) {
  // The upper limit comes from the table's 16-bit name length.
  if (name.empty() || name.size() > 0xffff) throw std::invalid_argument("an archive entry needs a name of 1 to 65535 bytes");
  for (const auto& e : entries_) {
    if (e.name == name) throw std::invalid_argument("archive already holds an entry named " + name);
  }
  entries_.push_back({std::move(name), kind, std::move(data)});
}

void ArchiveWriter::AddText(std::string name, std::string_view text) {
  Add(std::move(name), AssetKind::Text, std::vector<uint8_t>(text.begin(), text.end()));
}

// Offsets are the running sum of the sizes: entries of 5, 0 and 7 bytes get offsets 0, 5 and 5.
// The data loop must therefore visit the entries in the same order as the table loop.
std::vector<uint8_t> ArchiveWriter::Finish() const {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutUint(out, Archive::kVersion, 2);
  PutUint(out, 0, 2);
  PutUint(out, entries_.size(), 4);
  uint64_t offset = 0;
  for (const auto& e : entries_) {
    PutUint(out, e.name.size(), 2);
    out.insert(out.end(), e.name.begin(), e.name.end());
    PutUint(out, static_cast<uint64_t>(e.kind), 1);
    PutUint(out, offset, 8);
    PutUint(out, e.data.size(), 8);
    offset += e.data.size();
  }
  for (const auto& e : entries_) out.insert(out.end(), e.data.begin(), e.data.end());
  return out;
}

}  // namespace engine
