#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pack {

// The options of one command: "--name value" pairs and bare "--flag"s.
class Options {
 public:
  // Parses args; `flags` are the options that take no value. Throws on a malformed line.
  Options(const std::vector<std::string>& args, const std::vector<std::string>& flags);

  std::optional<std::string> Get(const std::string& name) const;
  std::string Require(const std::string& name) const;  // throws naming the missing option
  bool Has(const std::string& name) const { return values_.contains(name); }
  void Allow(const std::vector<std::string>& names) const;  // throws on any other option

 private:
  std::map<std::string, std::string> values_;
};

// One command of outpost-pack.
struct Command {
  const char* name;
  const char* usage;    // the arguments, for --help
  const char* summary;  // one line
  int (*run)(const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();

}  // namespace pack
