/*
 * Builds a server folder, a package folder or both from a content tree. Every file of the list is
 * first described as a Listed record, then archived, digested and compressed in parallel, and only
 * then written out one after another. A container of the earlier build is reused when the content
 * digest matches and the file on disk still has its listed digest. Server and package are written
 * from the same records, so they agree on digests and lengths; the server gets all files
 * compressed, the package its own modules plain, plus an initial pack assembled from the same
 * containers.
 */
#include "ContentBuilder.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "ContentTree.h"
#include "Parallel.h"
#include "Progress.h"
#include "bundles/AssetBundleConfig.h"
#include "bundles/AssetBundleUtility.h"
#include "engine/Archive.h"
#include "engine/ArchiveManifest.h"
#include "common/DESEncrypt.h"
#include "manifest/FileList.h"
#include "manifest/InfoFile.h"
#include "manifest/LocalFile.h"
#include "manifest/ManifestSignature.h"
#include "manifest/ModuleDependencyTable.h"
#include "manifest/OwnedModulesFile.h"
#include "manifest/VersionFile.h"
#include "update/LzmaHelper.h"
#include "update/LzmaStream.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

constexpr size_t kHeader = LzmaStream::kPropsSize + 8;  // of a single-file container

std::string Lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// One file of the list, from its bytes to what the server and the package hold.
struct Listed {
  std::string module;
  std::string path;  // list path, below File/ and the server's base URL
  bool inPackage = false;
  // Points into the ContentTree, which must outlive the record.
  const ContentTree::Archive* archive = nullptr;  // built in the parallel step when set
  // The bytes before compression, scrambling included. Content archives start with none and get
  // theirs in the parallel step.
  std::vector<uint8_t> plain;

  std::string contentDigest;
  std::string servedDigest;
  std::vector<uint8_t> container;  // empty when the earlier build's file is kept as it is
  // Size of the container, not of the plain bytes; the list states it as a signed 32-bit number.
  int32_t length = 0;
  bool changed = true;
};

Listed MakeListed(std::string module, std::string path, bool inPackage, std::vector<uint8_t> plain,
                  const ContentTree::Archive* archive = nullptr) {
  Listed f;
  f.module = std::move(module);
  f.path = std::move(path);
  f.inPackage = inPackage;
  f.plain = std::move(plain);
  f.archive = archive;
  return f;
}

// The file, unless it holds these bytes already (so an unchanged file keeps its time).
bool WriteIfChanged(const fs::path& file, std::span<const uint8_t> bytes) {
  // The four-iterator form of equal compares the lengths too, so an old file that merely starts
  // with the new bytes is still replaced.
  if (auto old = LocalFile::TryRead(file.string()); old && std::equal(old->begin(), old->end(), bytes.begin(), bytes.end())) {
    return false;
  }
  LocalFile::Replace(file.string(), bytes);
  return true;
}

std::vector<uint8_t> BuildArchive(const ContentTree::Archive& a, const fs::path& source,
                                  const std::array<uint8_t, 16>& key) {
  engine::ArchiveWriter writer;
  for (const ContentTree::Asset& asset : a.assets) writer.Add(asset.name, asset.kind, LocalFile::Read((source / asset.file).string()));
  std::vector<uint8_t> bytes = writer.Finish();
  // Scrambled before any digest is taken, so a build with another key gives these archives new
  // content digests and compresses them again.
  DESEncrypt::Apply(bytes.data(), bytes.size(), key);
  return bytes;
}

// A client refuses a container that unpacks to more than its settings allow before it reads
// any of it.
void CheckUnpackedSize(const std::string& what, uint64_t size, uint64_t limit) {
  if (size <= limit) return;
  throw std::runtime_error(fmt::format("{}: {} bytes to unpack, above the limit of {} bytes "
                                       "(download.max_container_bytes of the settings): no client would take it",
                                       what, size, limit));
}

// A content archive as an error names it: by its file, or by its name and files.
std::string Describe(const ContentTree::Archive& a, const fs::path& source) {
  std::string files;
  for (const ContentTree::Asset& asset : a.assets) files += (files.empty() ? "" : ", ") + (source / asset.file).string();
  return a.assets.size() == 1 ? files : "the archive " + a.name + " of " + files;
}

// The earlier build's list, by path; empty when there is none.
std::map<std::string, FileListEntry> PreviousList(const fs::path& folder) {
  std::map<std::string, FileListEntry> entries;
  // With neither --previous nor --server the folder is empty, and the build then counts every file
  // as changed.
  if (folder.empty() || !fs::exists(folder / "file.txt")) return entries;
  const std::vector<uint8_t> text = LzmaHelper::UnzipBuffer(LocalFile::Read((folder / "file.txt").string()));
  for (FileListEntry& e : FileList::Parse(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                                          (folder / "file.txt").string())) {
    // Copied out first, so the map's key does not depend on an entry that is being moved from. If
    // a path is listed twice, the first entry stays.
    std::string path = e.path;
    entries.emplace(std::move(path), std::move(e));
  }
  return entries;
}

// Reads bytes 1 to 4 of the LZMA properties as a little-endian number, highest byte first: 00 00
// 80 00 gives 0x800000, a dictionary of 8 MiB.
uint32_t DictionaryOf(const std::vector<uint8_t>& container) {
  uint32_t dict = 0;
  for (int i = 4; i >= 1; --i) dict = dict << 8 | container[static_cast<size_t>(i)];
  return dict;
}

// The initial pack from the containers: an entry is its container's raw stream, so nothing is
// compressed twice. The shared properties are the containers' with the largest dictionary
// (a decoder may always use a larger dictionary than the encoder did).
std::vector<uint8_t> InitialPack(const std::vector<std::pair<std::string, const std::vector<uint8_t>*>>& entries) {
  std::vector<uint8_t> props;
  for (const auto& [name, container] : entries) {
    // Dictionaries can differ within one build, since reused containers may come from an earlier
    // run with another preset.
    if (props.empty() || DictionaryOf(*container) > DictionaryOf(props)) props.assign(container->begin(), container->begin() + 5);
  }
  if (props.empty()) LzmaStream::AppendProps(6, props);
  std::vector<uint8_t> pack = props;
  for (const auto& [name, container] : entries) {
    // Byte 0 holds the literal and position settings, which a decoder must match exactly. Unlike
    // the dictionary size they cannot be raised to suit all entries, so a mismatch has to stop the
    // pack.
    if ((*container)[0] != props[0]) throw std::runtime_error(name + ": its container was made with other LZMA settings");
    const std::string stored = "/" + name;
    // The name's length is stored in a single byte, and the leading slash counts.
    if (stored.size() > 255) throw std::runtime_error("the initial pack cannot name " + stored + ": longer than 255 bytes");
    // An entry is the 8 length bytes of the container, one byte of name length, the name, then the
    // raw stream. For File/a the stored name is /File/a, so 8 + 1 + 7 = 16 bytes come before the
    // stream.
    pack.insert(pack.end(), container->begin() + 5, container->begin() + kHeader);
    pack.push_back(static_cast<uint8_t>(stored.size()));
    pack.insert(pack.end(), stored.begin(), stored.end());
    pack.insert(pack.end(), container->begin() + kHeader, container->end());
  }
  return pack;
}

}  // namespace

std::string ContentDigestOf(const std::string& listPath, std::span<const uint8_t> bytes) {
  std::vector<uint8_t> message(listPath.begin(), listPath.end());
  // The zero byte keeps path and content apart: without it, path "ab" with content "c" and path
  // "a" with content "bc" would share a digest.
  message.push_back(0);
  message.insert(message.end(), bytes.begin(), bytes.end());
  return AssetBundleUtility::GetMd5ByBuffer(message);
}

BuildSummary BuildContent(const BuildOptions& o) {
  if (o.package.empty() && o.server.empty()) throw std::runtime_error("nothing to build: give --package or --server");
  const ContentTree tree = ContentTree::Read(o.source);
  auto listPath = [&](const std::string& name) { return o.platform.empty() ? name : o.platform + "/" + name; };
  // Files without a module go into every package; the others only when the tree names their module
  // for it.
  auto inPackage = [&](const std::string& module) {
    return module.empty() ||
           std::find(tree.packageModules.begin(), tree.packageModules.end(), module) != tree.packageModules.end();
  };

  // What the list holds: the manifest and its companion, the dependency table's archive and
  // every content archive.
  std::vector<Listed> files;
  {
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::string>> dependencies;
    for (const auto& a : tree.archives) {
      names.push_back(a.name);
      if (!a.dependencies.empty()) dependencies[a.name] = a.dependencies;
    }
    const std::string json = engine::ArchiveManifest::Write(names, dependencies);
    engine::ArchiveWriter manifest;
    manifest.Add("assetbundlemanifest", engine::AssetKind::Manifest, Bytes(json));
    // With the platform android the list holds android/android and android/android.manifest; with
    // none, manifest and manifest.manifest.
    const std::string manifestName = o.platform.empty() ? "manifest" : o.platform;
    Listed m = MakeListed("", listPath(manifestName), true, manifest.Finish());
    // The companion says what the manifest archive is: its CRC-32 and the archives it names.
    std::string companion = fmt::format("CRC: {:X}\narchives: {}\n", crc32_z(0, m.plain.data(), m.plain.size()), names.size());
    for (const std::string& name : names) companion += "- " + name + "\n";
    // The companion's CRC is taken from the plain bytes above, before this move empties them.
    files.push_back(std::move(m));
    files.push_back(MakeListed("", listPath(manifestName + ".manifest"), true, Bytes(companion)));

    engine::ArchiveWriter table;
    table.AddText("module_dependency", ModuleDependencyTable::Write(tree.moduleDependencies));
    std::vector<uint8_t> bytes = table.Finish();
    DESEncrypt::Apply(bytes.data(), bytes.size(), o.key);
    files.push_back(MakeListed("", listPath(std::string("module_dependency") + AssetBundleConfig::SUFFIX), true,
                               std::move(bytes)));
    for (const auto& a : tree.archives) {
      // Only the archive's name is lowered, the platform folder keeps its case: UI/Main under Win
      // becomes Win/ui/main. The manifest above keeps the names as the tree spells them.
      files.push_back(MakeListed(a.module, listPath(Lower(a.name)), inPackage(a.module), {}, &a));
    }
  }

  const fs::path previousFolder = !o.previous.empty() ? o.previous : o.server;
  const std::map<std::string, FileListEntry> previous = PreviousList(previousFolder);
  // True when the earlier build is the very folder being written. Only then may unchanged files be
  // left alone and dropped ones deleted; equivalent also sees through two spellings of one path.
  const bool inPlace = !o.server.empty() && fs::exists(previousFolder) && fs::exists(o.server) &&
                       fs::equivalent(previousFolder, o.server);

  // Files too large for any client stop the build before anything is read or compressed.
  for (const Listed& f : files) {
    if (f.archive == nullptr) continue;
    // Adds up the source files only. The finished archive is measured again in the parallel step.
    uint64_t size = 0;
    for (const ContentTree::Asset& asset : f.archive->assets) {
      std::error_code ec;
      const uintmax_t bytes = fs::file_size(o.source / asset.file, ec);
      if (!ec) size += bytes;  // an unreadable file is named when it is read
    }
    CheckUnpackedSize(Describe(*f.archive, o.source), size, o.maxContainerBytes);
  }

  Progress progress(files.size(), "build");
  // Each task changes only its own files[i], and the previous list and the tree are just read, so
  // the records need no lock. The vector must not grow from here on.
  ParallelFor(files.size(), o.jobs, [&](size_t i) {
    Listed& f = files[i];
    if (f.archive != nullptr) f.plain = BuildArchive(*f.archive, o.source, o.key);
    CheckUnpackedSize(f.archive != nullptr ? Describe(*f.archive, o.source) : f.path, f.plain.size(), o.maxContainerBytes);
    f.contentDigest = ContentDigestOf(f.path, f.plain);
    // The preset has no part in this match: an unchanged file keeps its old container even when
    // --preset differs.
    if (auto it = previous.find(f.path); it != previous.end() && it->second.contentDigest == f.contentDigest) {
      // The earlier build's container serves as long as it is still what its list says.
      const fs::path old = previousFolder / f.path;
      if (auto bytes = LocalFile::TryRead(old.string());
          bytes && AssetBundleUtility::GetMd5ByBuffer(*bytes) == it->second.servedDigest) {
        f.servedDigest = it->second.servedDigest;
        f.length = it->second.length;
        f.changed = false;
        // The bytes are kept although nothing changed, because a server in another folder and the
        // initial pack are written from them.
        f.container = std::move(*bytes);
        progress.Step(f.path);
        return;
      }
    }
    f.container = LzmaHelper::ZipBuffer(f.plain, o.preset);
    if (f.container.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
      throw std::runtime_error(f.path + ": its container is larger than a list can state (2 GiB)");
    }
    f.servedDigest = AssetBundleUtility::GetMd5ByBuffer(f.container);
    f.length = static_cast<int32_t>(f.container.size());
    progress.Step(f.path);
  });

  BuildSummary summary;
  std::vector<std::string> serverLines;
  std::vector<std::string> packageLines;
  for (const Listed& f : files) {
    const std::string line = FileListEntry::Format(f.module, f.contentDigest, f.path, f.length, f.servedDigest);
    serverLines.push_back(line);
    if (f.inPackage) packageLines.push_back(line);
    ++summary.files;
    // Counts compressed sizes, as a client would download them.
    summary.bytes += static_cast<uint64_t>(f.length);
    summary.changed += f.changed;
  }
  const std::string serverList = FileList::Write(serverLines);
  // The list is compressed and served like any other file, so the same limit holds for its
  // unpacked size.
  CheckUnpackedSize(AssetBundleUtility::fileName, serverList.size(), o.maxContainerBytes);

  if (!o.server.empty()) {
    const std::set<std::string> listed = [&] {
      std::set<std::string> s;
      for (const Listed& f : files) s.insert(f.path);
      return s;
    }();
    for (const Listed& f : files) {
      // The container was read from this same file and its digest checked, so writing it again
      // could change nothing.
      if (inPlace && !f.changed) continue;
      // Counts served containers only; the lists, the manifests and the package are not part of
      // the number.
      summary.written += WriteIfChanged(o.server / f.path, f.container);
    }
    // What the earlier build listed here and this one does not is no longer served.
    if (inPlace) {
      for (const auto& [path, entry] : previous) {
        std::error_code ec;
        if (!listed.contains(path)) fs::remove(o.server / path, ec);
      }
    }
    // Comes after the loop above, so a container that cannot be written throws before a new list
    // names it.
    WriteIfChanged(o.server / "file.txt", LzmaHelper::ZipBuffer(Bytes(serverList), o.preset));
    std::vector<InfoFile::Property> info;
    for (const auto& [key, value] : tree.info) info.push_back({key, value, 0});
    info.push_back({"version", VersionFile::Write(o.version), 0});
    const std::string infoText = InfoFile::Write(info);
    const std::string dependencies = ModuleDependencyTable::Write(tree.moduleDependencies);
    WriteIfChanged(o.server / "info.txt", Bytes(infoText));
    WriteIfChanged(o.server / "module_dependency.txt", Bytes(dependencies));
    if (!o.signingKeyPem.empty()) {
      const std::string suffix = ManifestSignature::kSuffix;
      // Ed25519 signs the same text the same way: unchanged manifests keep their signatures.
      WriteIfChanged(o.server / ("info.txt" + suffix), Bytes(ManifestSignature::Sign(o.signingKeyPem, infoText)));
      WriteIfChanged(o.server / ("module_dependency.txt" + suffix), Bytes(ManifestSignature::Sign(o.signingKeyPem, dependencies)));
      // The signature covers the list's plain text, not the compressed file.txt, so it can only be
      // checked after unpacking. A different preset leaves it unchanged.
      WriteIfChanged(o.server / ("file.txt" + suffix), Bytes(ManifestSignature::Sign(o.signingKeyPem, serverList)));
    }
  }

  if (!o.package.empty()) {
    const fs::path folder = o.package / AssetBundleUtility::fileFolderName;
    std::vector<std::pair<std::string, const std::vector<uint8_t>*>> packed;
    std::string digests;
    for (const Listed& f : files) {
      if (!f.inPackage) continue;
      WriteIfChanged(folder / f.path, f.plain);
      // Holds a pointer, not a copy. It stays valid because files is no longer resized;
      // listContainer below likewise has to live until InitialPack returns.
      packed.emplace_back(std::string(AssetBundleUtility::fileFolderName) + "/" + f.path, &f.container);
      digests += f.contentDigest;
    }
    const std::string list = FileList::Write(packageLines);
    // Plain text here, while the server's list is compressed, and limited to the modules in the
    // package.
    WriteIfChanged(folder / AssetBundleUtility::fileName, Bytes(list));
    const std::vector<uint8_t> listContainer = LzmaHelper::ZipBuffer(Bytes(list), o.preset);
    packed.emplace_back(std::string(AssetBundleUtility::fileFolderName) + "/" + AssetBundleUtility::fileName, &listContainer);
    WriteIfChanged(o.package / "init.7z", InitialPack(packed));
    WriteIfChanged(o.package / "version.txt", Bytes(VersionFile::Write(o.version)));
    // The version, a dash and the first 8 digits of an MD5 over the packaged files' content
    // digests in list order. Two builds of one version with different package content can thus be
    // told apart, while a change in a module outside the package does not show.
    WriteIfChanged(o.package / "bundle_version.txt",
                   Bytes(VersionFile::Write(o.version) + "-" + AssetBundleUtility::GetMd5ByBuffer(Bytes(digests)).substr(0, 8)));
    WriteIfChanged(o.package / "owned_modules.txt", Bytes(OwnedModulesFile::Write(tree.packageModules, AssetBundleConfig::DEFAULT_MODULE)));
  }
  return summary;
}

}  // namespace pack
