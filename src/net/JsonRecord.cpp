/*
 * Parses the text once in the constructor, then serves typed reads from the kept object. Each Read
 * looks its member up, checks type and range, and assigns last, so a failed read leaves the field
 * untouched.
 */
#include "net/JsonRecord.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace NetFrameWork {

JsonRecord::JsonRecord(std::string_view text, std::string recordName) : recordName_(std::move(recordName)) {
  // The false argument turns off the parser's exceptions; bad input comes back as a discarded
  // value and is reported below with the record's name.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) throw std::invalid_argument(recordName_ + ": the text is not JSON");
  if (!parsed.is_object()) {
    throw std::invalid_argument(recordName_ + ": the JSON text is " + std::string(parsed.type_name()) +
                                ", not an object");
  }
  object_ = std::make_unique<nlohmann::json>(std::move(parsed));
}

// Defined here because the header only forward-declares the JSON type, and destroying the
// unique_ptr needs the complete type.
JsonRecord::~JsonRecord() = default;

const nlohmann::json* JsonRecord::Find(const char* member) const {
  auto it = object_->find(member);
  if (it == object_->end() || it->is_null()) return nullptr;
  return &*it;
}

void JsonRecord::Fail(const char* member, const char* expected) const {
  // The member must exist, as the const operator[] does not check; the Read methods call this only
  // after Find has succeeded.
  const nlohmann::json& value = (*object_)[member];
  throw std::invalid_argument(recordName_ + ": \"" + member + "\" must be " + expected + ", not " +
                              (value.is_number() ? value.dump() : std::string(value.type_name())));
}

void JsonRecord::Read(const char* member, std::string& field) const {
  const nlohmann::json* value = Find(member);
  if (value == nullptr) return;
  if (!value->is_string()) Fail(member, "a string");
  field = value->get<std::string>();
}

void JsonRecord::Read(const char* member, int32_t& field) const {
  const nlohmann::json* value = Find(member);
  if (value == nullptr) return;
  // Tested first because is_number_integer is also true for unsigned values. Read as int64_t,
  // 18446744073709551615 would become -1 and pass the range test.
  if (value->is_number_unsigned()) {
    if (value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      Fail(member, "a 32-bit integer");
    }
  } else if (value->is_number_integer()) {
    const int64_t n = value->get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
      Fail(member, "a 32-bit integer");
    }
  } else {
    Fail(member, "an integer");
  }
  field = static_cast<int32_t>(value->get<int64_t>());
}

}  // namespace NetFrameWork
