/*
 * Turns the command lines of build, verify and keygen into calls on the code that does the work,
 * and prints the outcome. Each command lets Options refuse unknown names first and throws on a bad
 * value; a zero return means success, and verify returns 1 when the server folder has problems.
 * Build has to settle which settings file counts before it reads the scrambler key from it. The
 * two files keygen writes are what build takes as --sign and verify as --key.
 */
#include "BuildCommands.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "Command.h"
#include "ContentBuilder.h"
#include "ScriptPacker.h"
#include "ServerVerifier.h"
#include "SettingsTemplate.h"
#include "manifest/LocalFile.h"
#include "manifest/ManifestSignature.h"

#include <nlohmann/json.hpp>

namespace pack {

namespace fs = std::filesystem;

namespace {

uint32_t Number(const Options& o, const std::string& name, uint32_t fallback) {
  const auto text = o.Get(name);
  if (!text) return fallback;
  uint32_t value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // from_chars stops at the first character it cannot use, so the end is checked as well: "12x"
  // gives 12 but ends at the x and is refused. "-1", an empty text and 4294967296 (one above the
  // 32-bit range) fail through ec.
  if (ec != std::errc() || end != text->data() + text->size()) {
    throw std::runtime_error("--" + name + " needs an unsigned number, not \"" + *text + "\"");
  }
  return value;
}

}  // namespace

int Build(const std::vector<std::string>& args) {
  Options o(args, {});
  o.Allow({"source", "package", "server", "previous", "version", "platform", "settings", "preset", "jobs", "sign"});
  BuildOptions b;
  b.source = o.Require("source");
  b.package = o.Get("package").value_or("");
  b.server = o.Get("server").value_or("");
  b.previous = o.Get("previous").value_or("");
  // Checked apart, because Number would quietly turn a missing version into its fallback 0.
  if (!o.Has("version")) throw std::runtime_error("--version is required: the content version of this build");
  b.version = Number(o, "version", 0);
  b.platform = PlatformFolder(o.Get("platform").value_or(""));
  b.preset = Number(o, "preset", 6);
  if (b.preset > 9) throw std::runtime_error("--preset is 0 to 9");
  b.jobs = Number(o, "jobs", 0);
  if (auto key = o.Get("sign")) b.signingKeyPem = LocalFile::ReadText(*key);

  // The scrambler key: the given settings file, else the package's, made once and then kept
  // (a new key would make every archive built before unreadable).
  fs::path settings = o.Get("settings").value_or("");
  if (settings.empty()) {
    if (b.package.empty()) throw std::runtime_error("--settings is required without --package");
    settings = b.package / "settings.json";
    if (!fs::exists(settings)) {
      LocalFile::Replace(settings.string(), NewSettings().dump(2) + "\n");
      std::fprintf(stderr, "made new settings in %s\n", settings.string().c_str());
    }
  } else if (!b.package.empty() && !(fs::exists(b.package / "settings.json") &&
                                     fs::equivalent(settings, b.package / "settings.json"))) {
    // The package gets a copy of the settings its archives are scrambled with. The copy is skipped
    // when both paths are the same file, and exists is asked first because equivalent throws on a
    // missing file.
    LocalFile::Replace((b.package / "settings.json").string(), LocalFile::ReadText(settings.string()));
  }
  b.key = KeyOf(settings);
  b.maxContainerBytes = ContainerLimitOf(settings);

  const BuildSummary s = BuildContent(b);
  std::printf("built %zu files, %llu bytes served, %zu changed, %zu written%s%s%s%s\n", s.files,
              static_cast<unsigned long long>(s.bytes), s.changed, s.written, b.server.empty() ? "" : "; server ",
              b.server.string().c_str(), b.package.empty() ? "" : "; package ", b.package.string().c_str());
  return 0;
}

// A public key given as its 64 hexadecimal digits or as the ".pub" file keygen wrote.
std::string PublicKey(const std::string& given) {
  std::string key = given;
  // Whatever does not look like a key is taken as a file name, so a file whose name is itself a
  // valid key cannot be given this way.
  if (!ManifestSignature::IsPublicKey(key)) key = LocalFile::ReadText(given);
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) key.pop_back();
  if (!ManifestSignature::IsPublicKey(key)) throw std::runtime_error("--key needs an Ed25519 public key: 64 hexadecimal digits");
  return key;
}

int Verify(const std::vector<std::string>& args) {
  Options o(args, {});
  o.Allow({"server", "jobs", "key"});
  const std::string key = o.Has("key") ? PublicKey(o.Require("key")) : "";
  const VerifyReport r = VerifyServer(o.Require("server"), Number(o, "jobs", 0), key);
  // Problems go to stderr one per line and the totals to stdout, so the two can be redirected
  // apart.
  for (const std::string& p : r.problems) std::fprintf(stderr, "%s\n", p.c_str());
  if (!r.problems.empty()) {
    std::printf("%zu problems in %zu files\n", r.problems.size(), r.files);
    return 1;
  }
  std::printf("verified %zu files, %llu bytes\n", r.files, static_cast<unsigned long long>(r.bytes));
  return 0;
}

int Keygen(const std::vector<std::string>& args) {
  Options o(args, {"force"});
  o.Allow({"out", "force"});
  const fs::path out = o.Require("out");
  // Appended to the whole name, not put in place of an extension: key.pem gives key.pem.pub.
  const fs::path pub = out.string() + ".pub";
  // Either file alone is enough to refuse, so half of an existing pair is not overwritten without
  // --force.
  if ((fs::exists(out) || fs::exists(pub)) && !o.Has("force")) {
    throw std::runtime_error(out.string() + " exists; --force replaces it (clients holding the old public key would refuse new manifests)");
  }
  const ManifestSignature::KeyPair pair = ManifestSignature::Generate();
  LocalFile::Replace(out.string(), pair.privatePem);
  fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write);
  // PublicKey strips this line end again when the file is given to verify.
  LocalFile::Replace(pub.string(), pair.publicHex + "\n");
  std::printf("private key in %s (keep it out of packages and servers); public key in %s\n", out.string().c_str(),
              pub.string().c_str());
  std::printf("settings.json: \"download\": {\"update_public_key\": \"%s\"}\n", pair.publicHex.c_str());
  return 0;
}

}  // namespace pack
