/*
 * Checks a server folder and collects what is wrong with it as texts instead of stopping at the
 * first fault. The text manifests are read first, then the signatures if a key is given, and last
 * the listed files, spread over parallel jobs. The entries parsed from file.txt drive that last
 * step, so a list that cannot be read ends the check early.
 */
#include "ServerVerifier.h"

#include <mutex>
#include <stdexcept>

#include "ContentBuilder.h"
#include "Parallel.h"
#include "Progress.h"
#include "bundles/AssetBundleUtility.h"
#include "manifest/FileList.h"
#include "manifest/InfoFile.h"
#include "manifest/LocalFile.h"
#include "manifest/ManifestSignature.h"
#include "manifest/ModuleDependencyTable.h"
#include "manifest/VersionFile.h"
#include "update/LzmaHelper.h"

namespace pack {

namespace fs = std::filesystem;

namespace {
std::string TextOf(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
}  // namespace

VerifyReport VerifyServer(const fs::path& server, unsigned jobs, const std::string& publicKey) {
  VerifyReport report;
  auto problem = [&](const std::string& text) { report.problems.push_back(text); };
  try {
    bool version = false;
    for (const auto& p : InfoFile::Parse(LocalFile::ReadText((server / "info.txt").string()), "info.txt")) {
      if (p.key != "version") continue;
      // Parsed only for its exceptions: a malformed version goes to the catch below, which also
      // skips the message about a missing line.
      VersionFile::Parse(p.value, "info.txt version");
      version = true;
    }
    if (!version) problem("info.txt has no \"version\" line");
  } catch (const std::exception& e) {
    problem(e.what());
  }
  try {
    ModuleDependencyTable::Parse(LocalFile::ReadText((server / "module_dependency.txt").string()), "module_dependency.txt");
  } catch (const std::exception& e) {
    problem(e.what());
  }
  std::vector<FileListEntry> entries;
  try {
    entries = FileList::Parse(TextOf(LzmaHelper::UnzipBuffer(LocalFile::Read((server / "file.txt").string()))), "file.txt");
  } catch (const std::exception& e) {
    problem(std::string("file.txt: ") + e.what());
    return report;
  }

  if (!publicKey.empty()) {
    // The signature of file.txt is checked against the decompressed text, not the bytes on disk;
    // the other two manifests are checked as they are stored.
    const std::vector<uint8_t> list = LzmaHelper::UnzipBuffer(LocalFile::Read((server / "file.txt").string()));
    auto textOf = [&](const char* name) {
      auto bytes = LocalFile::TryRead((server / name).string());
      // A manifest that cannot be read counts as empty text here; the reads above have already
      // reported it.
      return bytes ? TextOf(*bytes) : std::string();
    };
    const std::pair<const char*, std::string> signedTexts[] = {
        {"info.txt", textOf("info.txt")}, {"module_dependency.txt", textOf("module_dependency.txt")}, {"file.txt", TextOf(list)}};
    for (const auto& [name, text] : signedTexts) {
      const std::string sig = std::string(name) + ManifestSignature::kSuffix;
      auto bytes = LocalFile::TryRead((server / sig).string());
      if (!bytes) {
        problem(sig + ": missing");
      } else if (!ManifestSignature::Verify(publicKey, text, TextOf(*bytes))) {
        problem(sig + ": not the key's signature of " + name);
      }
    }
  }

  // Guards the report, which all the jobs write to.
  std::mutex lock;
  Progress progress(entries.size(), "verify");
  ParallelFor(entries.size(), jobs, [&](size_t i) {
    const FileListEntry& e = entries[i];
    std::string trouble;
    std::string error;
    auto bytes = LocalFile::TryRead((server / e.path).string(), &error);
    if (!bytes) {
      // The checks run from cheap to costly and stop at the first that fails, so a file adds at
      // most one problem: a wrong length is found without hashing, and only bytes with the served
      // digest are decompressed.
      trouble = error;
    } else if (bytes->size() != static_cast<size_t>(e.length)) {
      trouble = e.path + ": " + std::to_string(bytes->size()) + " bytes, the list says " + std::to_string(e.length);
    } else if (AssetBundleUtility::GetMd5ByBuffer(*bytes) != e.servedDigest) {
      trouble = e.path + ": its MD5 " + AssetBundleUtility::GetMd5ByBuffer(*bytes) + " is not the listed " + e.servedDigest;
    } else {
      try {
        // The served digest covers the container as it is sent, the content digest what comes out
        // of it, so this needs the decompressed bytes.
        if (ContentDigestOf(e.path, LzmaHelper::UnzipBuffer(*bytes)) != e.contentDigest) {
          trouble = e.path + ": its content does not have the listed content digest " + e.contentDigest;
        }
      } catch (const std::exception& x) {
        // Caught within the job, so one file that does not decode becomes a problem of its own and
        // the rest are still checked.
        trouble = e.path + ": not a container: " + x.what();
      }
    }
    progress.Step(e.path);
    std::lock_guard<std::mutex> hold(lock);
    // Unreadable files count here too, but add nothing to the bytes. With several jobs the
    // problems come in the order the files finish, not in list order.
    ++report.files;
    if (bytes) report.bytes += bytes->size();
    if (!trouble.empty()) report.problems.push_back(trouble);
  });
  return report;
}

}  // namespace pack
