/*
 * Derives the archive folders and manifest paths from the engine's roots and platform, copies
 * packaged files into the data area, and computes MD5 and CRC-32 checksums as hex text. The folder
 * getters share one BundlePaths object kept with the running engine, while list paths ask for the
 * platform on each call. The platform name shapes both: where there is one, archives lie in a
 * folder of that name and the manifest carries it too. Files are checksummed in chunks, so their
 * size does not decide the memory needed, and read failures reach the caller as exceptions.
 */
#include "bundles/AssetBundleUtility.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "manifest/LocalFile.h"

namespace {

// The folder rules depend only on the engine's roots and platform: worked out once per run.
struct BundlePaths {
  std::string fileFolder;
  std::string assetBundleFolder;
  std::string streamingBundleFolder;
  // Has no root in front, so it can be joined to either area; manifestPath is built from it and
  // must be assigned after it.
  std::string manifestRelative;
  std::string manifestPath;

  // With data root /d and File as the file folder's name, Windows gives /d/File/Windows for the
  // archives and /d/File/Windows/Windows for the manifest. A platform without a name gives /d/File
  // and /d/File/manifest.
  BundlePaths() {
    const engine::Paths& roots = engine::Engine::Current().paths();
    const std::string platform = AssetBundleUtility::GetCurrentPlatformName().value_or("");
    // Without a platform folder the archives lie in the file folder itself.
    const std::string below = platform.empty() ? "" : "/" + platform;
    fileFolder = roots.persistentDataPath() + "/" + AssetBundleUtility::fileFolderName;
    assetBundleFolder = fileFolder + below;
    streamingBundleFolder = roots.streamingAssetsPath() + "/" + AssetBundleUtility::fileFolderName + below;
    manifestRelative = std::string(AssetBundleUtility::fileFolderName) + below + "/" + AssetBundleUtility::ManifestName();
    manifestPath = roots.persistentDataPath() + "/" + manifestRelative;
  }
};

// The object belongs to the engine's subsystems, so the reference should not be kept beyond that
// engine. The getters below hand out copies.
const BundlePaths& Paths() { return engine::Engine::Current().subsystems().Get<BundlePaths>(); }

}  // namespace

std::string AssetBundleUtility::GetFileFolder() { return Paths().fileFolder; }
std::string AssetBundleUtility::GetAssetBundleFolder() { return Paths().assetBundleFolder; }
std::string AssetBundleUtility::GetStreamingAssetBundleFolder() { return Paths().streamingBundleFolder; }
std::string AssetBundleUtility::GetManifestPath() { return Paths().manifestPath; }
std::string AssetBundleUtility::GetManifestRelativePath() { return Paths().manifestRelative; }

std::string AssetBundleUtility::ManifestName() { return GetCurrentPlatformName().value_or("manifest"); }

// Turns an archive name into its path in the file list: main/a.vbn becomes Windows/main/a.vbn on
// Windows and stays main/a.vbn where the platform has no name.
std::string AssetBundleUtility::ListPathOf(const std::string& archive) {
  const std::optional<std::string> platform = GetCurrentPlatformName();
  return platform ? *platform + "/" + archive : archive;
}

std::optional<std::string> AssetBundleUtility::GetPlatformName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::OSXPlayer: return "OSX";
    case engine::RuntimePlatform::WindowsPlayer: return "Windows";
    case engine::RuntimePlatform::IPhonePlayer: return "iOS";
    case engine::RuntimePlatform::Android: return "Android";
    case engine::RuntimePlatform::WebGLPlayer: return "WebGL";
    // No name is a valid answer: callers then use the file folder itself and the manifest name
    // "manifest".
    case engine::RuntimePlatform::LinuxPlayer: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> AssetBundleUtility::GetCurrentPlatformName() {
  return GetPlatformName(engine::Engine::Current().application().platform());
}

// Looks only at whether the target exists. A file already there is kept whatever it holds, so
// changes made in the data area survive.
void AssetBundleUtility::CheckAndCopyFileFromStreamingAsset(const std::string& name) {
  const std::string target = engine::Engine::Current().paths().persistentDataPath() + "/" + name;
  if (!std::filesystem::exists(target)) CopyFileFromStreamingAsset(name, target);
}

void AssetBundleUtility::CopyFileFromStreamingAsset(const std::string& name, const std::string& filePath) {
  const auto& package = engine::Engine::Current().packageFiles();
  // A missing source delivers no bytes, and an empty file is written, as callers expect.
  const std::vector<uint8_t> bytes = package.Read(name).value_or(std::vector<uint8_t>{});
  LocalFile::Replace(filePath, bytes);
}

namespace {

// Writes the high half of each byte first and keeps leading zeros, so byte 0x0A becomes "0a" and a
// 16-byte MD5 has 32 lowercase characters.
std::string Hex(const unsigned char* digest, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    text[2 * i] = kDigits[digest[i] >> 4];
    text[2 * i + 1] = kDigits[digest[i] & 0xF];
  }
  return text;
}

// Lets unique_ptr free the OpenSSL context when Md5Of throws as well as when it returns.
struct DigestDeleter {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// Feeds the bytes that `next` hands out into MD5 until it hands out none.
template <class Next>
std::string Md5Of(Next next) {
  std::unique_ptr<EVP_MD_CTX, DigestDeleter> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 is not available");
  // An empty chunk is the end mark, so `next` must not return one earlier. Each chunk is consumed
  // before `next` runs again, which lets a caller refill the same buffer.
  for (std::span<const uint8_t> chunk = next(); !chunk.empty(); chunk = next()) {
    if (EVP_DigestUpdate(ctx.get(), chunk.data(), chunk.size()) != 1) throw std::runtime_error("MD5 failed");
  }
  // Sized for the largest digest OpenSSL makes; `length` tells how many bytes were really written.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) throw std::runtime_error("MD5 failed");
  return Hex(digest, length);
}

}  // namespace

std::string AssetBundleUtility::GetMd5(const std::string& file) {
  try {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // On some systems a directory opens as a stream and fails only when read, so it is ruled out
    // here with the same message as a missing file.
    if (!in || std::filesystem::is_directory(file, ec)) {
      throw std::runtime_error("Could not find file \"" + file + "\"");
    }
    std::vector<uint8_t> chunk(1 << 20);
    return Md5Of([&]() -> std::span<const uint8_t> {
      in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
      if (in.bad()) throw std::runtime_error("cannot read \"" + file + "\"");
      // The last read is usually short and sets the fail bit, so gcount gives the true size, and a
      // further read yields 0 bytes and ends the digest. A 2.5 MiB file comes in as 1, 1, 0.5 and
      // 0 MiB.
      return {chunk.data(), static_cast<size_t>(in.gcount())};
    });
  } catch (const std::exception& e) {
    // Failures from opening, reading and hashing all leave as one exception type with this prefix
    // and the cause behind it.
    throw std::runtime_error(std::string("md5file() fail, error:") + e.what());
  }
}

// Hands the whole buffer out once, then an empty span to stop Md5Of. An empty buffer stops it at
// once and gives the MD5 of no bytes.
std::string AssetBundleUtility::GetMd5ByBuffer(std::span<const uint8_t> buffer) {
  bool given = false;
  return Md5Of([&]() -> std::span<const uint8_t> {
    if (given) return {};
    given = true;
    return buffer;
  });
}

// Copies zlib's table into fixed 32-bit entries on the first call; later calls return the same
// array.
const std::array<uint32_t, 256>& AssetBundleUtility::Crc32Table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    const z_crc_t* zlib = get_crc_table();
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<uint32_t>(zlib[i]);
    return t;
  }();
  return table;
}

std::string AssetBundleUtility::GetCRC32(const std::string& paramPath) {
  std::ifstream in(paramPath, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(paramPath, ec)) {
    throw std::runtime_error("Could not find file \"" + paramPath + "\"");
  }
  // With a null buffer zlib returns the starting value for a running checksum.
  uLong crc = crc32(0L, Z_NULL, 0);
  std::vector<uint8_t> chunk(1 << 20);
  // A short read ends the loop only after its bytes have been added. When the size is an exact
  // multiple of the chunk, one last read of 0 bytes leaves the checksum unchanged.
  while (in) {
    in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
    if (in.bad()) throw std::runtime_error("cannot read \"" + paramPath + "\"");
    crc = crc32_z(crc, chunk.data(), static_cast<size_t>(in.gcount()));
  }
  // Uppercase and without padding, unlike the MD5 text: 0x00AB12CD gives "AB12CD", and an empty
  // file gives "0". Text compared with it must be written the same way.
  return fmt::format("{:X}", static_cast<uint32_t>(crc));
}
