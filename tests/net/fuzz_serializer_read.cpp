// Every reader function on an arbitrary payload: the first bytes choose the calls, the rest
// is the payload. Errors are expected; crashes and out-of-bounds accesses are not.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "net/BinarySerializerReader.h"
#include "net/NetGlobal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An input of eight bytes or fewer is all choices and leaves an empty payload. With no input ops
  // is 0, the loop below never starts, and i % ops cannot divide by zero.
  size_t ops = size < 8 ? size : 8;
  std::vector<uint8_t> payload(data + ops, data + size);
  NetFrameWork::MemoryStream stream{std::move(payload)};
  // The first read that throws ends the whole input, so later choices run only while the earlier
  // ones succeed.
  try {
    BinarySerializerReader reader(stream);
    for (size_t i = 0; i < ops * 4; ++i) {
      // Adding i makes the same byte choose differently on each of its four passes. With eight
      // choice bytes, a first byte of 0 picks cases 0, 8, 16 and then 24 % 22 = 2.
      switch ((data[i % ops] + i) % 22) {
        case 0: { char16_t v; reader.Serialize(v); break; }
        case 1: { uint8_t v; reader.Serialize(v); break; }
        case 2: { int32_t v; reader.Serialize(v); break; }
        case 3: { uint32_t v; reader.Serialize(v); break; }
        case 4: { int64_t v; reader.Serialize(v); break; }
        case 5: { uint64_t v; reader.Serialize(v); break; }
        case 6: { int16_t v; reader.Serialize(v); break; }
        case 7: { uint16_t v; reader.Serialize(v); break; }
        case 8: { bool v; reader.Serialize(v); break; }
        case 9: { float v; reader.Serialize(v); break; }
        case 10: { double v; reader.Serialize(v); break; }
        case 11: { std::vector<float> v; reader.Serialize(v); break; }
        // Offset 3 plus 37 bytes ends exactly at the vector's 40, so a write past the requested
        // range leaves the buffer.
        case 12: { std::vector<uint8_t> v(40); reader.Serialize(std::span<uint8_t>(v), 3, 37); break; }
        case 13: { std::vector<int32_t> v; reader.Serialize(v); break; }
        case 14: { std::vector<engine::Vector2> v; reader.Serialize(v); break; }
        case 15: { std::vector<engine::Vector3> v; reader.Serialize(v); break; }
        case 16: { std::string v; reader.Serialize(v); break; }
        case 17: { std::string v; reader.SerializeUTF8String(v); break; }
        // The count comes from a choice byte, so it runs from 0 to 255 whatever the payload holds.
        case 18: { NetFrameWork::NetGlobal::ReadCharArray(reader, data[i % ops]); break; }
        case 19: {
          std::vector<std::string> v;
          ISerializer::SerializerCallback<std::string> cb = [](ISerializer& s, std::string& t) { s.SerializeUTF8String(t); };
          reader.Serialize(v, cb);
          break;
        }
        case 20: { engine::Vector3 v; reader.Serialize(v); break; }
        // Only remainder 21 comes here. It converts the stream's bytes directly instead of reading
        // through the reader.
        default: {
          auto bytes = stream.Bytes();
          NetFrameWork::NetGlobal::ByteBuffToString(bytes);
          if (bytes.size() <= 255) NetFrameWork::NetGlobal::UTF8ByteBuffToString(bytes, static_cast<int>(bytes.size()));
          break;
        }
      }
      // Reached only when the call did not throw. The position may pass the length by up to 4096
      // before it counts as a failure.
      if (reader.Position() > reader.Length() + 4096) __builtin_trap();
    }
  } catch (const std::exception&) {
  }
  return 0;
}
