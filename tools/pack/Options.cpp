/*
 * Parses "--name value" pairs and bare "--flag" words into one map, which the other methods only
 * read.
 */
#include <algorithm>
#include <stdexcept>

#include "Command.h"

namespace pack {

Options::Options(const std::vector<std::string>& args, const std::vector<std::string>& flags) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "--" has size 2 and is refused like a word without dashes.
    if (a.rfind("--", 0) != 0 || a.size() == 2) throw std::runtime_error("unexpected argument \"" + a + "\"");
    const std::string name = a.substr(2);
    if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
      // A flag is stored with an empty value, so Get tells it from an absent one by returning ""
      // instead of nullopt.
      values_[name] = "";
      continue;
    }
    if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
    // Takes the next word whatever it looks like, even "--x"; a repeated option keeps its last
    // value.
    values_[name] = args[++i];
  }
}

std::optional<std::string> Options::Get(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Options::Require(const std::string& name) const {
  auto v = Get(name);
  if (!v) throw std::runtime_error("--" + name + " is required");
  return *v;
}

void Options::Allow(const std::vector<std::string>& names) const {
  for (const auto& [name, value] : values_) {
    if (std::find(names.begin(), names.end(), name) == names.end()) throw std::runtime_error("unknown option --" + name);
  }
}

}  // namespace pack
