#pragma once
#include <cstddef>
#include <string>

// The container commands of outpost-pack. Each returns the number of files it wrote and
// throws std::runtime_error with a message for the user on bad input.
class PackCommands {
 public:
  // A file into a single-file container at `output`; a folder into a folder of containers
  // with the same relative names (the download server's layout).
  static size_t Lzma(const std::string& input, const std::string& output);
  // The reverse: containers back into plain files.
  static size_t Unlzma(const std::string& input, const std::string& output);
  // A folder into an initial pack (init.7z).
  static size_t Initpack(const std::string& folder, const std::string& output);
  // An initial pack into a folder.
  static size_t UnpackInit(const std::string& pack, const std::string& folder);
};
