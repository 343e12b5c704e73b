#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "update/DownloadSettings.h"

namespace pack {

struct BuildOptions {
  std::filesystem::path source;   // the content folder (content.json and content/<module>/...)
  std::filesystem::path package;  // empty: no package folder
  std::filesystem::path server;   // empty: no server folder
  // A server folder of an earlier build: files whose content is unchanged keep its digests and
  // bytes instead of being compressed again. Empty: the server folder itself, when it holds a
  // build.
  std::filesystem::path previous;
  std::string platform;  // the platform folder, "" for none (a Linux desktop)
  uint32_t version = 0;  // the content version
  std::array<uint8_t, 16> key{};
  uint32_t preset = 6;  // the LZMA preset of the containers
  // download.max_container_bytes of the clients' settings: they refuse a container (the file
  // list's too) that unpacks to more, so the build refuses to make one.
  uint64_t maxContainerBytes = DownloadSettings::kDefaultMaxContainerBytes;
  unsigned jobs = 0;    // threads; 0: one per core
  // A private key (PEM): info.txt, module_dependency.txt and file.txt get their ".sig" beside
  // them, signatures over their text (the decoded text of file.txt).
  std::string signingKeyPem;
};

struct BuildSummary {
  size_t files = 0;      // listed files
  uint64_t bytes = 0;    // their size as served
  size_t changed = 0;    // compressed in this run (not taken over from the earlier build)
  size_t written = 0;    // files written into the server folder
};

// Builds a package folder and a server folder from a content tree (ContentTree), in one run:
//
//   package/  version.txt  bundle_version.txt  owned_modules.txt  init.7z (settings.json: the command)
//             File/file.txt  File/{platform}/... scrambled archives, the manifest archive and its
//             ".manifest" companion, module_dependency.vbn
//   server/   info.txt  module_dependency.txt  file.txt  and every listed file, each in the
//             single-file container
//
// Every listed file's content digest is the MD5 of its list path, a NUL byte and its bytes, so
// equal content at one path gives equal text and no two paths share one. A file whose bytes
// did not change is not rewritten. Throws std::runtime_error with a message for the user.
BuildSummary BuildContent(const BuildOptions& options);

// The content digest of a listed file: MD5 of its list path, a NUL byte and its bytes.
std::string ContentDigestOf(const std::string& listPath, std::span<const uint8_t> bytes);

}  // namespace pack
