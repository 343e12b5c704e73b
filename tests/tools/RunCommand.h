#pragma once
#include <string>
#include <vector>

#include "Command.h"

namespace tools_test {

// Runs one outpost-pack command in this process, as main does; -1 for an unknown name.
inline int RunCommand(const std::string& name, const std::vector<std::string>& args) {
  for (const auto& c : pack::Commands()) {
    if (name == c.name) return c.run(args);
  }
  return -1;
}

}  // namespace tools_test
