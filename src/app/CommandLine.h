#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  std::string packagePath;  // empty: the default package area
  std::string dataPath;     // empty: SDL's per-user folder
  std::string javaClassPath;  // empty: no Java VM (on a desktop)
  bool headless = false;
  long long frames = -1;    // -1: until quit
  double fixedDelta = 0;    // 0: real time
  std::string screenshot;   // empty: none
  long long screenshotFrame = 0;  // the frame (from 1) whose picture is saved; then the run stops
  bool help = false;
  bool version = false;
  // Write the editor definitions (--lua-api) and the API reference (--lua-reference) of the
  // script face, then stop.
  std::string luaApiPath;
  std::string luaReferencePath;
  // Development builds only: the game's scripts from plain files below this folder instead of
  // archives, reloaded when they change with `watch`.
  std::string scriptsPath;
  bool watch = false;
};

// This program's version, "0.1.0".
const char* Version();
// What --version prints: "outpost 0.1.0 (Lua 5.4.6; development build: --scripts, --watch)".
std::string VersionText();
// Whether this build has the development mode (--scripts, --watch); packages for players are
// built without it.
bool HasDevelopmentMode();

// Parses the arguments after the program name; the error text says what is wrong.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
