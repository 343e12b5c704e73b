// outpost-pack: builds what the client reads: settings, archives, containers, packages.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "Command.h"

namespace {
void Usage(std::FILE* to) {
  std::fprintf(to, "usage: outpost-pack COMMAND [options]\n\ncommands:\n");
  // The summary goes on a second line, indented by printing an empty name in the same 14 columns.
  for (const auto& c : pack::Commands()) std::fprintf(to, "  %-14s %s\n  %-14s   %s\n", c.name, c.usage, "", c.summary);
}
}  // namespace

int main(int argc, char** argv) {
  // Help that was asked for goes to stdout with exit code 0; a call without a command is a usage
  // error, on stderr with 2.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
    Usage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  for (const auto& c : pack::Commands()) {
    // The std::string makes this compare characters, not pointers.
    if (c.name != std::string(argv[1])) continue;
    try {
      return c.run(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "outpost-pack %s: %s\n", c.name, e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "outpost-pack: unknown command \"%s\"\n", argv[1]);
  Usage(stderr);
  return 2;
}
