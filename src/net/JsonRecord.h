#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace NetFrameWork {

// Reads a plain record from JSON text: an object whose member names are the field names. A
// member that is absent (or null) leaves its field as it was; one of the wrong JSON type, a
// text that is no JSON object, or an integer outside the field's range throws
// std::invalid_argument naming the record and the member.
class JsonRecord {
 public:
  JsonRecord(std::string_view text, std::string recordName);
  ~JsonRecord();
  JsonRecord(const JsonRecord&) = delete;
  JsonRecord& operator=(const JsonRecord&) = delete;

  void Read(const char* member, std::string& field) const;
  void Read(const char* member, int32_t& field) const;

 private:
  [[noreturn]] void Fail(const char* member, const char* expected) const;
  const nlohmann::json* Find(const char* member) const;

  std::string recordName_;
  std::unique_ptr<nlohmann::json> object_;
};

}  // namespace NetFrameWork
