/*
 * Runs the four container commands through one shared helper, which reads the two options, calls
 * the conversion and prints the count it returns.
 */
#include "ContainerCommands.h"

#include <cstdio>

#include "Command.h"
#include "PackCommands.h"

namespace pack {

namespace {
// Each command takes one input option and --out, and tells how many files it wrote.
int Convert(const std::vector<std::string>& args, const char* input, size_t (*convert)(const std::string&, const std::string&),
            const char* verb) {
  Options o(args, {});
  // Only the command's own input name passes: initpack takes --source and refuses --in.
  o.Allow({input, "out"});
  // Read before the conversion starts, so a missing --out stops the command with nothing written.
  const std::string out = o.Require("out");
  size_t n = convert(o.Require(input), out);
  std::printf("%s %zu files into %s\n", verb, n, out.c_str());
  return 0;
}
}  // namespace

int Lzma(const std::vector<std::string>& args) { return Convert(args, "in", &PackCommands::Lzma, "compressed"); }
int Unlzma(const std::vector<std::string>& args) { return Convert(args, "in", &PackCommands::Unlzma, "decoded"); }
int Initpack(const std::vector<std::string>& args) { return Convert(args, "source", &PackCommands::Initpack, "packed"); }
int UnpackInit(const std::vector<std::string>& args) {
  return Convert(args, "pack", &PackCommands::UnpackInit, "unpacked");
}

}  // namespace pack
