#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

// A misuse or malformed value met while serializing: over-long text, a string-table range
// outside the table, an overflowing conversion. Raised to the caller.
class SerializerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The symmetric read/write interface of the protocol. A record describes itself once as a
// sequence of Serialize(field) calls: through a writer they write the fields (leaving them
// unchanged), through a reader they replace them with what is read. Integers are
// little-endian, floating-point values IEEE 754 little-endian, text UTF-8 on the wire.
// Failures (reading past the end, writing past a fixed buffer, over-long text) are raised as
// exceptions to the caller.
class ISerializer {
 public:
  virtual ~ISerializer() = default;

  virtual bool IsReader() const = 0;
  virtual bool HasError() const = 0;

  // One UTF-16 character as its UTF-8 form, 1 to 3 bytes.
  virtual void Serialize(char16_t& value) = 0;
  virtual void Serialize(uint8_t& value) = 0;
  virtual void Serialize(int32_t& iValue) = 0;
  virtual void Serialize(uint32_t& iValue) = 0;
  virtual void Serialize(int64_t& iValue) = 0;
  virtual void Serialize(uint64_t& iValue) = 0;
  virtual void Serialize(int16_t& iValue) = 0;
  virtual void Serialize(uint16_t& iValue) = 0;
  // One byte, 1 or 0; reading takes any non-zero byte as true.
  virtual void Serialize(bool& bValue) = 0;
  virtual void Serialize(float& fValue) = 0;
  virtual void Serialize(double& fValue) = 0;
  // A signed 32-bit count, then the elements; writing an empty array writes count 0, and
  // reading a count of 0 or less gives an empty array.
  virtual void Serialize(std::vector<float>& fArrays) = 0;
  // iLength raw bytes of buffer from iIndex. Reading past the end reads short without an
  // error and leaves the rest of the destination as it was.
  virtual void Serialize(std::span<uint8_t> buffer, int32_t iIndex, int32_t iLength) = 0;
  virtual void Serialize(std::vector<int32_t>& iArrays) = 0;
  virtual void Serialize(std::vector<engine::Vector2>& fArrays) = 0;
  virtual void Serialize(std::vector<engine::Vector3>& fArrays) = 0;
  // The string-table form: a position and a length in the writer's table of texts.
  virtual void Serialize(std::string& str) = 0;
  // The UTF-8 form: the bytes and a 0 byte.
  virtual void SerializeUTF8String(std::string& str) = 0;
  virtual int64_t Length() const = 0;
  virtual int64_t Position() const = 0;
  virtual void Close() = 0;

  // Composite values, written as their components in order.
  void Serialize(engine::Vector2& pt) {
    Serialize(pt.x);
    Serialize(pt.y);
  }
  void Serialize(engine::Vector3& pt) {
    Serialize(pt.x);
    Serialize(pt.y);
    Serialize(pt.z);
  }
  // An 8-bit colour (fields r, g, b, a) goes out as alpha, red, green, blue.
  template <class Color32>
    requires std::is_same_v<decltype(Color32::r), uint8_t>
  void SerializeColor32(Color32& clr) {
    Serialize(clr.a);
    Serialize(clr.r);
    Serialize(clr.g);
    Serialize(clr.b);
  }
  // A point with x, y (float or 32-bit integer, such as the grid's Vector2Int).
  template <class Point>
  void SerializePoint(Point& pt) {
    Serialize(pt.x);
    Serialize(pt.y);
  }
  // A rectangle by its edges Left, Top, Right, Bottom (the grid's RectInt).
  template <class Rect>
  void SerializeEdges(Rect& rc) {
    Serialize(rc.Left);
    Serialize(rc.Top);
    Serialize(rc.Right);
    Serialize(rc.Bottom);
  }
  // Four components x, y, z, w (4D vector, rotation quaternion).
  template <class V>
  void SerializeXYZW(V& v) {
    Serialize(v.x);
    Serialize(v.y);
    Serialize(v.z);
    Serialize(v.w);
  }
  // An enumeration as signed 32-bit.
  template <class T>
    requires std::is_enum_v<T>
  void SerializeEnum(T& value) {
    int32_t raw = static_cast<int32_t>(value);
    Serialize(raw);
    if (IsReader()) value = static_cast<T>(static_cast<std::underlying_type_t<T>>(raw));
  }
  // A counted array whose elements the callback reads or writes. Reading a count of 0 or less
  // leaves the array as it was; reading makes each element a fresh T before the callback.
  template <class T>
  using SerializerCallback = std::function<void(ISerializer&, T&)>;
  template <class T>
  void Serialize(std::vector<T>& lists, const SerializerCallback<T>& callback) {
    if (!IsReader()) {
      int32_t count = static_cast<int32_t>(lists.size());
      Serialize(count);
      for (T& item : lists) callback(*this, item);
      return;
    }
    int32_t count = 0;
    Serialize(count);
    if (count <= 0) return;
    CheckCount(count, 1);
    std::vector<T> read(static_cast<size_t>(count));
    for (T& item : read) callback(*this, item);
    lists = std::move(read);
  }

 protected:
  // A count read from the wire that cannot fit in what is left (each element taking at least
  // elementSize bytes) is an end-of-data error before anything is allocated for it.
  virtual void CheckCount(int32_t count, int64_t elementSize) const = 0;
};
