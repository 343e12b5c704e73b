#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pack {

struct VerifyReport {
  size_t files = 0;
  uint64_t bytes = 0;
  std::vector<std::string> problems;  // empty: the folder is what a client can update from
};

// Reads a server folder as a client would: info.txt with its version, module_dependency.txt,
// the compressed file.txt, and every listed file: there, of the listed length, of the served
// digest, a container that decodes, and of the content digest the builder gives its bytes.
// With a public key (64 hexadecimal digits) the signatures beside the three manifests are
// checked too.
VerifyReport VerifyServer(const std::filesystem::path& server, unsigned jobs = 0, const std::string& publicKey = "");

}  // namespace pack
