#include "ContainerCommands.h"

#include <cstdio>

#include "Command.h"
#include "update/PackCommands.h"

namespace pack {

int Lzma(const std::vector<std::string>& args) {
  Options o(args, {});
  o.Allow({"in", "out"});
  size_t n = PackCommands::Lzma(o.Require("in"), o.Require("out"));
  std::printf("compressed %zu files into %s\n", n, o.Require("out").c_str());
  return 0;
}

int Unlzma(const std::vector<std::string>& args) {
  Options o(args, {});
  o.Allow({"in", "out"});
  size_t n = PackCommands::Unlzma(o.Require("in"), o.Require("out"));
  std::printf("decoded %zu files into %s\n", n, o.Require("out").c_str());
  return 0;
}

int Initpack(const std::vector<std::string>& args) {
  Options o(args, {});
  o.Allow({"source", "out"});
  size_t n = PackCommands::Initpack(o.Require("source"), o.Require("out"));
  std::printf("packed %zu files into %s\n", n, o.Require("out").c_str());
  return 0;
}

int UnpackInit(const std::vector<std::string>& args) {
  Options o(args, {});
  o.Allow({"pack", "out"});
  size_t n = PackCommands::UnpackInit(o.Require("pack"), o.Require("out"));
  std::printf("unpacked %zu files into %s\n", n, o.Require("out").c_str());
  return 0;
}

}  // namespace pack
