#pragma once
#include <functional>
#include <map>

#include "net/ISerializer.h"
#include "net/NetValue.h"

// Writes a loosely typed value by its exact run-time type; a value of a type without a
// registration writes nothing and reports nothing.
class GenericSerializer {
 public:
  using SetValueMethod = std::function<void(ISerializer& ser, const NetValue& value)>;

  static GenericSerializer& Instance();

  // Does nothing for an absent value.
  void SerializerObject(ISerializer* ser, const NetValue& value) const;

 private:
  GenericSerializer();
  static void SetBoolValue(ISerializer& ser, const NetValue& value);
  static void SetByteValue(ISerializer& ser, const NetValue& value);
  static void SetShortValue(ISerializer& ser, const NetValue& value);
  static void SetUShortValue(ISerializer& ser, const NetValue& value);
  static void SetIntValue(ISerializer& ser, const NetValue& value);
  static void SetULongValue(ISerializer& ser, const NetValue& value);
  static void SetFloatValue(ISerializer& ser, const NetValue& value);
  static void SetDoubleValue(ISerializer& ser, const NetValue& value);
  static void SetStringValue(ISerializer& ser, const NetValue& value);
  static void SetUTF8StringValue(ISerializer& ser, const NetValue& value);
  static void SetNetCharArrayStringValue(ISerializer& ser, const NetValue& value);

  // By the index of the alternative the value holds.
  template <class T>
  static void SerializeAs(ISerializer& ser, const NetValue& value);
  std::map<size_t, SetValueMethod> m_Dic;
};
