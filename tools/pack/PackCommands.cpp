/*
 * Runs the container conversions on files and folders and reports how many files were handled.
 * Lzma and Unlzma share EachFile, which applies one conversion to a single file or to a whole
 * tree; the init pack commands hand the folder to LzmaHelper in one piece.
 */
#include "PackCommands.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "update/FileTool.h"
#include "update/LzmaHelper.h"

namespace fs = std::filesystem;

namespace {

// A single file is converted straight to `output`; a folder keeps its layout below it. An
// exception from `convert` ends the run, leaving the files already converted in place.
template <class Convert>
size_t EachFile(const std::string& input, const std::string& output, Convert convert) {
  std::error_code ec;
  if (fs::is_regular_file(input, ec)) {
    convert(input, output);
    return 1;
  }
  if (!fs::is_directory(input, ec)) throw std::runtime_error(input + ": no such file or folder");
  // weakly_canonical accepts a path that does not exist yet, as the output folder may not, and
  // sees through different spellings of one folder.
  if (fs::weakly_canonical(input) == fs::weakly_canonical(output)) {
    throw std::runtime_error("the output folder must differ from the input folder");
  }
  // The list comes first, so an output folder inside the input is not read back.
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(input)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  for (const fs::path& file : files) {
    // With input "in" and output "out", "in/a/b.txt" goes to "out/a/b.txt".
    convert(file.string(), (fs::path(output) / file.lexically_relative(input)).string());
  }
  return files.size();
}

}  // namespace

size_t PackCommands::Lzma(const std::string& input, const std::string& output) {
  return EachFile(input, output, [](const std::string& from, const std::string& to) { LzmaHelper::Zip(from, to); });
}

size_t PackCommands::Unlzma(const std::string& input, const std::string& output) {
  return EachFile(input, output, [](const std::string& from, const std::string& to) {
    try {
      // With no file at `to` yet, equivalent yields false through `ec` instead of throwing, and
      // the ordinary path below is taken.
      std::error_code ec;
      // Into itself: decoded beside it and renamed over it, so a failure loses nothing.
      if (fs::equivalent(from, to, ec)) {
        LzmaHelper::UnzipToSameNameFile(from);
        return;
      }
      FileTool::CreateDirectory(to);
      LzmaHelper::Unzip(from, to);
    } catch (const std::exception& e) {
      // Puts the container's name in front, since in a folder run the user could not tell which
      // one failed.
      throw std::runtime_error(from + ": " + e.what());
    }
  });
}

size_t PackCommands::Initpack(const std::string& folder, const std::string& output) {
  LzmaHelper::ZipFolder(folder, output);
  size_t count = 0;
  // Adds 1 for a regular file and 0 for a folder, counted on disk after the pack is made.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) count += entry.is_regular_file();
  return count;
}

size_t PackCommands::UnpackInit(const std::string& pack, const std::string& folder) {
  std::ifstream in(pack, std::ios::binary);
  if (!in) throw std::runtime_error(pack + ": cannot open");
  fs::create_directories(folder);
  auto report = LzmaHelper::UnzipMemory(in, folder, [](const std::string& text) { std::cerr << text << "\n"; });
  return report.written;
}
