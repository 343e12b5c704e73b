// The commands of outpost-pack; each one is a function here or in a file of its own.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "BuildCommands.h"
#include "Command.h"
#include "Serve.h"
#include "ContainerCommands.h"
#include "ScriptPacker.h"
#include "SettingsTemplate.h"

namespace pack {

namespace {

// A bare file name has no parent path, and there is then no folder to make. An existing file is
// truncated, so InitSettings has to ask about --force before it calls this.
void WriteSettings(const std::filesystem::path& out) {
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
  std::ofstream f(out, std::ios::binary | std::ios::trunc);
  f << NewSettings().dump(2) << '\n';
  // A failed open leaves the stream in its fail state too, so this one test after the write also
  // reports a file that could not be opened.
  if (!f) throw std::runtime_error("cannot write " + out.string());
}

int InitSettings(const std::vector<std::string>& args) {
  Options o(args, {"force"});
  o.Allow({"out", "force"});
  const std::filesystem::path out = o.Require("out");
  // A new key makes every archive scrambled with the old one unreadable: never by accident.
  if (std::filesystem::exists(out) && !o.Has("force")) {
    // Thrown before the file is touched, so a refused run leaves the old key in place.
    throw std::runtime_error(out.string() + " exists; --force replaces it (archives made with its key become unreadable)");
  }
  WriteSettings(out);
  std::printf("wrote %s\n", out.string().c_str());
  return 0;
}

int Scripts(const std::vector<std::string>& args) {
  Options o(args, {});
  o.Allow({"source", "package", "platform", "settings"});
  const std::filesystem::path package = o.Require("package");
  // Defaults to the settings inside the package, so scripts packed after a build use the key that
  // build used. Unlike build, this command does not write new settings when the file is missing.
  const std::filesystem::path settings = o.Get("settings").value_or((package / "settings.json").string());
  const std::string platform = PlatformFolder(o.Get("platform").value_or(""));
  // The scripts land below File/ and the platform's folder; without a platform that is File/
  // itself.
  size_t n = PackScripts(o.Require("source"), package, platform, KeyOf(settings));
  std::printf("packed %zu scripts into %s\n", n, (package / "File" / platform).string().c_str());
  return 0;
}

}  // namespace

// The one table that ties a command's name to its help texts and its function. A new command needs
// an entry here and a function that takes the arguments and returns the exit code.
const std::vector<Command>& Commands() {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference and pointers to its entries.
  static const std::vector<Command> commands = {
      {"init-settings", "--out FILE [--force]", "write a new settings.json with a random scrambler key and fresh tables",
       &InitSettings},
      {"scripts", "--source DIR --package DIR [--platform NAME] [--settings FILE]",
       "one scrambled archive per .lua file, into the package's archive folder", &Scripts},
      {"build",
       "--source DIR --version N [--package DIR] [--server DIR] [--previous DIR] [--platform NAME] "
       "[--settings FILE] [--preset 0-9] [--jobs N] [--sign KEY]",
       "a package folder and a server folder from a content tree", &Build},
      {"verify", "--server DIR [--jobs N] [--key PUBLIC]",
       "check every list, digest, size and container of a server folder (and the manifests' signatures)", &Verify},
      {"keygen", "--out FILE [--force]", "an Ed25519 key pair for signed manifests: FILE (private) and FILE.pub", &Keygen},
      {"serve", "--root DIR [--host ADDRESS] [--port N] [--exit-after SECONDS] [--log]",
       "serve a folder over HTTP (and the dynamic answers of ServeRoutes) until SIGINT or SIGTERM", &Serve},
      {"lzma", "--in FILE|DIR --out FILE|DIR", "single-file LZMA containers: a file, or every file of a folder", &Lzma},
      {"unlzma", "--in FILE|DIR --out FILE|DIR", "containers back into plain files", &Unlzma},
      {"initpack", "--source DIR --out FILE", "a folder into the initial pack (init.7z)", &Initpack},
      {"unpack-init", "--pack FILE --out DIR", "an initial pack into a folder", &UnpackInit},
  };
  return commands;
}

}  // namespace pack
