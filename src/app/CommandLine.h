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
};

// Parses the arguments after the program name; the error text says what is wrong.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
