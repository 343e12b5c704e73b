#pragma once
#include <string>
#include <vector>

namespace pack {

// build: a package folder and a server folder from a content tree; verify: a server folder.
int Build(const std::vector<std::string>& args);
int Verify(const std::vector<std::string>& args);
// keygen: an Ed25519 key pair for signed manifests.
int Keygen(const std::vector<std::string>& args);

}  // namespace pack
