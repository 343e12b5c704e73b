#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The fields of a form POST, in the order they were added. Text fields alone are sent as an
// URL-encoded body; a form with a binary part is sent as multipart/form-data.
class WWWForm {
 public:
  struct Field {
    std::string name;
    std::string value;  // text, or the bytes of a binary part
    bool binary = false;
    std::string fileName;
    std::string mimeType;
  };

  void AddField(std::string name, std::string value);
  void AddBinaryData(std::string name, std::vector<uint8_t> data, std::string fileName = "file.dat",
                     std::string mimeType = "application/octet-stream");

  const std::vector<Field>& fields() const { return fields_; }
  bool multipart() const;
  // name=value&name=value, names and values percent-encoded (text fields only).
  std::string UrlEncoded() const;

 private:
  std::vector<Field> fields_;
};

}  // namespace engine
