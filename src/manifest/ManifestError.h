#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// A malformed manifest: the file, the line (from 1) and the field the reader stopped at.
// what() reads "file.txt: line 3: length: \"12x\" is not a number".
class ManifestError : public std::runtime_error {
 public:
  ManifestError(std::string_view file, size_t line, std::string_view field, std::string_view problem);

  const std::string& file() const { return file_; }
  size_t line() const { return line_; }
  const std::string& field() const { return field_; }

 private:
  std::string file_;
  size_t line_;
  std::string field_;
};
