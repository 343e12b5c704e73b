/*
 * Picks a writer for a variant value from a table keyed by the index of the alternative it holds.
 * The table is filled once in the constructor and only read afterwards. Numeric entries pass
 * through a checked conversion to the registered wire type, whose Serialize overload then decides
 * how many bytes go out; text entries choose between the string-table, UTF-8 and character-array
 * forms.
 */
#include "net/GenericSerializer.h"

#include <limits>
#include <utility>

#include "net/NetGlobal.h"

namespace {

// Builds a value that holds T and asks it for its index, so the table keys stay right if the
// variant's alternatives are reordered.
template <class T>
constexpr size_t IndexOf() {
  NetValue probe{std::in_place_type<T>};
  return probe.index();
}

// The value as a number of the target type, the way a checked conversion does it: out of the
// target's range is an overflow error.
template <class To>
To Convert(const NetValue& value) {
  return std::visit(
      [](const auto& v) -> To {
        using From = std::decay_t<decltype(v)>;
        // bool and char16_t count as arithmetic types in C++, and std::in_range does not accept
        // them, so they have to be turned away before the numeric branch.
        if constexpr (std::is_same_v<From, bool> || std::is_same_v<From, char16_t>) {
          throw SerializerError("value is not a number");
        } else if constexpr (std::is_arithmetic_v<From>) {
          if constexpr (std::is_integral_v<From> && std::is_integral_v<To>) {
            // std::in_range compares by mathematical value, without the sign conversion of a plain
            // comparison: -1 does not fit uint64_t, and 3000000000 does not fit int32_t.
            if (!std::in_range<To>(v)) throw SerializerError("Arithmetic operation resulted in an overflow.");
          }
          return static_cast<To>(v);
        } else {
          throw SerializerError("value is not a number");
        }
      },
      value);
}

}  // namespace

GenericSerializer& GenericSerializer::Instance() {
  // Built on the first call, and only once even if several threads arrive together.
  static GenericSerializer s_Instance;
  return s_Instance;
}

GenericSerializer::GenericSerializer() {
  m_Dic[IndexOf<bool>()] = SetBoolValue;
  m_Dic[IndexOf<uint8_t>()] = SetByteValue;
  m_Dic[IndexOf<int16_t>()] = SetShortValue;
  m_Dic[IndexOf<uint16_t>()] = SetUShortValue;
  m_Dic[IndexOf<int32_t>()] = SetIntValue;
  // Shares the signed writer: values up to 2147483647 give the same four bytes, larger ones raise
  // SerializerError.
  m_Dic[IndexOf<uint32_t>()] = SetIntValue;
  m_Dic[IndexOf<uint64_t>()] = SetULongValue;
  // Shares the unsigned writer, so a negative value raises SerializerError.
  m_Dic[IndexOf<int64_t>()] = SetULongValue;
  m_Dic[IndexOf<float>()] = SetFloatValue;
  m_Dic[IndexOf<double>()] = SetDoubleValue;
  m_Dic[IndexOf<std::string>()] = SetStringValue;
  m_Dic[IndexOf<NetUTF8String>()] = SetUTF8StringValue;
  m_Dic[IndexOf<NetCharArrayString>()] = SetNetCharArrayStringValue;
}

void GenericSerializer::SerializerObject(ISerializer* ser, const NetValue& value) const {
  if (ser == nullptr || std::holds_alternative<std::monostate>(value)) return;
  auto it = m_Dic.find(value.index());
  if (it != m_Dic.end()) it->second(*ser, value);
}

// A numeric value written in the wire type of its registration.
template <class T>
void GenericSerializer::SerializeAs(ISerializer& ser, const NetValue& value) {
  auto v = Convert<T>(value);
  // Serialize takes a non-const reference because readers assign through it, hence the named
  // variable; its type selects the overload.
  ser.Serialize(v);
}

void GenericSerializer::SetBoolValue(ISerializer& ser, const NetValue& value) {
  bool v = std::get<bool>(value);
  ser.Serialize(v);
}

void GenericSerializer::SetByteValue(ISerializer& ser, const NetValue& value) { SerializeAs<uint8_t>(ser, value); }

void GenericSerializer::SetShortValue(ISerializer& ser, const NetValue& value) { SerializeAs<int16_t>(ser, value); }

void GenericSerializer::SetUShortValue(ISerializer& ser, const NetValue& value) { SerializeAs<uint16_t>(ser, value); }

void GenericSerializer::SetIntValue(ISerializer& ser, const NetValue& value) { SerializeAs<int32_t>(ser, value); }

void GenericSerializer::SetULongValue(ISerializer& ser, const NetValue& value) { SerializeAs<uint64_t>(ser, value); }

void GenericSerializer::SetFloatValue(ISerializer& ser, const NetValue& value) { SerializeAs<float>(ser, value); }

void GenericSerializer::SetDoubleValue(ISerializer& ser, const NetValue& value) { SerializeAs<double>(ser, value); }

void GenericSerializer::SetStringValue(ISerializer& ser, const NetValue& value) {
  // Works on a copy, since Serialize needs a mutable string and the caller's value is const.
  std::string v = std::get<std::string>(value);
  ser.Serialize(v);
}

void GenericSerializer::SetUTF8StringValue(ISerializer& ser, const NetValue& value) {
  std::string v = std::get<NetUTF8String>(value).data;
  ser.SerializeUTF8String(v);
}

void GenericSerializer::SetNetCharArrayStringValue(ISerializer& ser, const NetValue& value) {
  const auto& v = std::get<NetCharArrayString>(value);
  NetFrameWork::NetGlobal::WriteCharArray(ser, v.data, v.length);
}
