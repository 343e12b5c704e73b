#pragma once
#include <string>
#include <vector>

namespace pack {

// lzma, unlzma, initpack and unpack-init: the LZMA containers of the update.
int Lzma(const std::vector<std::string>& args);
int Unlzma(const std::vector<std::string>& args);
int Initpack(const std::vector<std::string>& args);
int UnpackInit(const std::vector<std::string>& args);

}  // namespace pack
