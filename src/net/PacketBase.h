#pragma once

class ISerializer;

namespace NetFrameWork {

// A record that describes itself once: Serializer calls the serializer once per field, in
// wire order, and so writes the fields through a writer and fills them through a reader.
class PacketBase {
 public:
  virtual ~PacketBase() = default;
  virtual bool Serializer(ISerializer& serial) = 0;
};

}  // namespace NetFrameWork
