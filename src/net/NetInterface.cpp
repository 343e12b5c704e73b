/*
 * Static read and write calls for scripts, working on the serializers of the current receive and
 * send instances of NetPacketMessage. An outgoing message is built between BeginSend and EndSend,
 * with fields landing in call order, and SendNetMessage wraps that whole sequence. Incoming
 * messages reach NotifyNetMessage through the hooks that Init sets on NetSystem; it takes the
 * group byte and leaves the other fields to the group's callback. Init therefore needs an existing
 * NetSystem, and the callback tables live in the single instance.
 */
#include "net/NetInterface.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/ScriptReset.h"
#include "net/GenericSerializer.h"
#include "net/NetGlobal.h"
#include "net/NetPacketMessage.h"
#include "net/NetSystem.h"
#include "update/IOManager.h"

using NetFrameWork::NetGlobal;
using NetFrameWork::NetPacketMessage;
using NetFrameWork::NetSystem;

NetInterface::NetInterface() {
  // Two empty functions select the IOManager defaults, so both members can be called from the
  // start.
  SetVoiceFiles(nullptr, nullptr);
  // The message and state callbacks are the scripts' functions: a restarted Lua state starts
  // with none.
  engine::ScriptReset::Register("NetInterface", [this] {
    m_MsgDic.clear();
    m_States.clear();
  });
}

NetInterface& NetInterface::Instance() {
  static NetInterface s_Instance;
  return s_Instance;
}

ISerializer& NetInterface::Reader() {
  NetPacketMessage* receive = NetPacketMessage::Receive();
  // Throwing here lets the read functions use the reference without a check of their own.
  if (receive == nullptr) throw std::runtime_error("NetInterface: the network is not initialised (no receive instance)");
  return receive->Serializer();
}

ISerializer& NetInterface::Writer() {
  NetPacketMessage* send = NetPacketMessage::Send();
  if (send == nullptr) throw std::runtime_error("NetInterface: the network is not initialised (no send instance)");
  return send->Serializer();
}

// The value starts as zero and the serializer fills it in place. Serialize has the same name for
// both directions; the instance it is called on decides whether it reads or writes.
#define OUTPOST_NET_READ(Name, Type)  \
  Type NetInterface::Name() {         \
    Type value{};                     \
    Reader().Serialize(value);        \
    return value;                     \
  }

OUTPOST_NET_READ(ReadBool, bool)
OUTPOST_NET_READ(ReadUByte, uint8_t)
OUTPOST_NET_READ(ReadShort, int16_t)
OUTPOST_NET_READ(ReadUShort, uint16_t)
OUTPOST_NET_READ(ReadInt, int32_t)
OUTPOST_NET_READ(ReadUInt, uint32_t)
OUTPOST_NET_READ(ReadLong, int64_t)
OUTPOST_NET_READ(ReadULong, uint64_t)
OUTPOST_NET_READ(ReadFloat, float)
OUTPOST_NET_READ(ReadDouble, double)
#undef OUTPOST_NET_READ

int8_t NetInterface::ReadByte() { return static_cast<int8_t>(ReadUByte()); }

std::string NetInterface::ReadString() {
  std::string text;
  Reader().SerializeUTF8String(text);
  return text;
}

std::string NetInterface::ReadCharArray(int32_t len) { return NetGlobal::ReadCharArray(Reader(), len); }

std::vector<uint8_t> NetInterface::ReadBytes(int32_t length) {
  if (length < 0) throw std::invalid_argument("ReadBytes: a negative length");
  // No message is longer than a frame's payload, so a longer read is a script's mistake, and
  // must not cost the memory it names.
  if (length > NetPacketMessage::c_MaxPayloadSize) {
    throw std::invalid_argument("ReadBytes: a length of " + std::to_string(length) + " is over the payload limit of 65535 bytes");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length), 0);
  Reader().Serialize(std::span<uint8_t>(bytes), 0, length);  // reads short: missing bytes stay 0
  return bytes;
}

std::string NetInterface::ReadRecordClipData(int32_t ty) {
  // Type 0 carries plain text. With other types the clip is everything left in the message, so no
  // field can follow it, and the result is what the store function returns for the new file.
  if (ty == 0) return ReadString();
  ISerializer& reader = Reader();
  // At position 20 of 500 this makes 480 bytes. The floor of 0 keeps a negative difference from
  // turning into a huge size_t.
  std::vector<uint8_t> rest(static_cast<size_t>(std::max<int64_t>(reader.Length() - reader.Position(), 0)));
  reader.Serialize(std::span<uint8_t>(rest), 0, static_cast<int32_t>(rest.size()));
  return Instance().m_StoreVoiceFile(rest);
}

int64_t NetInterface::GetLength() { return Reader().Length(); }
int64_t NetInterface::GetPosion() { return Reader().Position(); }
bool NetInterface::IsReceiveEnd() { return Reader().Position() >= Reader().Length(); }

#define OUTPOST_NET_WRITE(Name, Type) \
  void NetInterface::Name(Type value) { Writer().Serialize(value); }

OUTPOST_NET_WRITE(WriteBool, bool)
OUTPOST_NET_WRITE(WriteUByte, uint8_t)
OUTPOST_NET_WRITE(WriteShort, int16_t)
OUTPOST_NET_WRITE(WriteUShort, uint16_t)
OUTPOST_NET_WRITE(WriteInt, int32_t)
OUTPOST_NET_WRITE(WriteUInt, uint32_t)
OUTPOST_NET_WRITE(WriteULong, uint64_t)
OUTPOST_NET_WRITE(WriteFloat, float)
OUTPOST_NET_WRITE(WriteDouble, double)
#undef OUTPOST_NET_WRITE

void NetInterface::WriteByte(int8_t value) { WriteUByte(static_cast<uint8_t>(value)); }
// The cast keeps the bit pattern: -1 is passed on as 18446744073709551615.
void NetInterface::WriteLong(int64_t value) { WriteULong(static_cast<uint64_t>(value)); }

void NetInterface::WriteString(const std::string& str) {
  std::string text = str;
  Writer().SerializeUTF8String(text);
}

void NetInterface::WriteCharArray(const std::string& str, int32_t len) { NetGlobal::WriteCharArray(Writer(), str, len); }

void NetInterface::WriteBytes(const std::vector<uint8_t>& value, int32_t index, int32_t length) {
  // A writable span cannot view a const vector, hence the copy. The index and length are passed on
  // unchecked by this method.
  std::vector<uint8_t> copy = value;
  Writer().Serialize(std::span<uint8_t>(copy), index, length);
}

void NetInterface::WriteLoginAccount(const std::string& strAccount) {
  std::string_view text = strAccount;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first. One
  // plus is dropped, so "++5" still ends as 0.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  uint64_t account = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), account);
  // The whole text must be digits: "12a" stops early, "-5" does not parse as unsigned, and a
  // number over 64 bits reports a range error. Each of them is sent as 0.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) account = 0;
  WriteULong(account);
}

void NetInterface::WriteRecordClipData(int32_t ty, const std::string& filename) {
  if (ty == 0) {
    WriteString(filename);
    return;
  }
  NetInterface& self = Instance();
  // The file is read before anything is written, so a failed read leaves the message as it was.
  std::optional<std::vector<uint8_t>> bytes = self.m_ReadVoiceFile(filename);
  if (!bytes) throw std::runtime_error("WriteRecordClipData: cannot read " + filename);
  NetGlobal::Log("record data length=" + std::to_string(bytes->size()));
  // No length is written ahead of the clip here, which matches a reader that takes the rest of the
  // message. The clip must be the last field.
  Writer().Serialize(std::span<uint8_t>(*bytes), 0, static_cast<int32_t>(bytes->size()));
}

void NetInterface::WriteData(const NetValue& value) { GenericSerializer::Instance().SerializerObject(&Writer(), value); }

bool NetInterface::BeginSend() {
  NetPacketMessage* send = NetPacketMessage::Send();
  // A missing send instance is reported as false here, whereas EndSend and the write functions
  // throw. Callers should write fields only after true.
  if (send == nullptr) return false;
  send->BeginSend();
  return true;
}

void NetInterface::EndSend() {
  NetPacketMessage* send = NetPacketMessage::Send();
  if (send == nullptr) throw std::runtime_error("NetInterface: the network is not initialised (no send instance)");
  send->EndSend();
}

void NetInterface::SendNetMessage(uint8_t PackGroup, uint8_t SubMsg, const std::vector<NetValue>* values) {
  // Without a send instance the message is dropped silently. If a value throws further down,
  // EndSend is not reached and nothing is queued; the next BeginSend rewinds over the partial
  // message.
  if (!BeginSend()) return;
  WriteData(PackGroup);
  WriteData(SubMsg);
  if (values != nullptr) {
    for (const NetValue& v : *values) WriteData(v);
  }
  EndSend();
}

void NetInterface::Init() {
  NetSystem* system = NetSystem::Instance();
  if (system == nullptr) throw std::runtime_error("NetInterface.Init: there is no NetSystem");
  // NetGlobal::Init has to have set the NetSystem instance before this. After a new NetSystem is
  // made, Init must run again to attach the hooks to it.
  system->SetReceiveData([this](ISerializer& sr) { NotifyNetMessage(sr); });
  system->SetNetStateEvent([this](NetFrameWork::ENetConnectState state) { OnNetStateEvent(state); });
}

void NetInterface::RegisterNetMessage(uint8_t PackGroup, ReceiveMessageCallBack callBack) {
  // There is one callback per group; registering again replaces the earlier one.
  m_MsgDic[PackGroup] = std::move(callBack);
}

void NetInterface::UnregisterNetMessage(uint8_t PackGroup) { m_MsgDic.erase(PackGroup); }

void NetInterface::RegisterStateEvent(NetStateEvent func, const void* identity) {
  // Duplicates are kept: a listener added twice is called twice for each state change.
  m_States.push_back({std::move(func), identity});
}

void NetInterface::UnregisterStateEvent(const void* identity) {
  for (auto it = m_States.begin(); it != m_States.end(); ++it) {
    if (it->identity == identity) {
      // Only the oldest match goes, so two registrations need two calls. Erasing invalidates the
      // iterator, which is why the loop ends here. A null identity matches the first listener
      // registered without one.
      m_States.erase(it);
      return;
    }
  }
}

bool NetInterface::IsConnected() {
  NetSystem* system = NetSystem::Instance();
  return system != nullptr && system->IsConnected();
}

void NetInterface::NotifyNetMessage(ISerializer& sr) {
  uint8_t group = 0;
  // This moves the position past the group byte, so the callback starts at the next field.
  // Messages of a group without a callback are ignored.
  sr.Serialize(group);
  auto it = m_MsgDic.find(group);
  if (it == m_MsgDic.end()) return;
  ReceiveMessageCallBack callback = it->second;  // the callback may unregister itself
  callback(group);
}

void NetInterface::OnNetStateEvent(NetFrameWork::ENetConnectState state) {
  // A listener removed by an earlier one during this round is still called once more, and one
  // added now first hears the next change.
  std::vector<StateListener> listeners = m_States;  // a listener may change the list
  for (const auto& l : listeners) l.func(state);
}

void NetInterface::SetVoiceFiles(StoreVoiceFile store, ReadVoiceFile read) {
  // Each function falls back on its own, so one can be replaced while the other stays at the
  // default.
  m_StoreVoiceFile = store ? std::move(store) : [](std::span<const uint8_t> bytes) {
    return IOManager::Instance().WriteMP3File(bytes);
  };
  m_ReadVoiceFile = read ? std::move(read) : [](const std::string& path) { return IOManager::Instance().ReadFile(path); };
}
