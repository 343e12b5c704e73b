#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/ENetConnectState.h"
#include "net/ISerializer.h"
#include "net/NetValue.h"

// What the scripts use to talk to the game server: static functions that build the outgoing
// message field by field and read the current incoming one, and an instance that hands each
// incoming message to the callback of its group and fans state changes out to listeners.
// Main thread only. Reading past the end of a message, over-long text and overflowing values
// raise errors to the caller.
class NetInterface {
 public:
  using ReceiveMessageCallBack = std::function<void(uint8_t bPackGroup)>;
  using NetStateEvent = std::function<void(NetFrameWork::ENetConnectState state)>;
  // Voice clips: storing received bytes as a new file (its path, or "" when it failed) and
  // reading a file to send (none when it cannot be read). The file manager (IOManager) by
  // default; empty functions go back to it.
  using StoreVoiceFile = std::function<std::string(std::span<const uint8_t> bytes)>;
  using ReadVoiceFile = std::function<std::optional<std::vector<uint8_t>>(const std::string& path)>;

  static NetInterface& Instance();

  // --- reading the current incoming message ---
  static bool ReadBool();
  static int8_t ReadByte();
  static uint8_t ReadUByte();
  static int16_t ReadShort();
  static uint16_t ReadUShort();
  static int32_t ReadInt();
  static uint32_t ReadUInt();
  static int64_t ReadLong();
  static uint64_t ReadULong();
  static float ReadFloat();
  static double ReadDouble();
  static std::string ReadString();
  static std::string ReadCharArray(int32_t len);
  // `length` raw bytes, at most 65535; those the message lacks read as 0.
  static std::vector<uint8_t> ReadBytes(int32_t length);
  static uint64_t ReadLoginAccount() { return ReadULong(); }
  static std::string ReadRecordClipData(int32_t ty);
  static int64_t GetLength();
  static int64_t GetPosion();
  static bool IsReceiveEnd();

  // --- writing the outgoing message ---
  static void WriteBool(bool value);
  static void WriteByte(int8_t value);
  static void WriteUByte(uint8_t value);
  static void WriteShort(int16_t value);
  static void WriteUShort(uint16_t value);
  static void WriteInt(int32_t value);
  static void WriteUInt(uint32_t value);
  static void WriteLong(int64_t value);
  static void WriteULong(uint64_t value);
  static void WriteFloat(float value);
  static void WriteDouble(double value);
  static void WriteString(const std::string& str);
  static void WriteCharArray(const std::string& str, int32_t len);
  static void WriteBytes(const std::vector<uint8_t>& value, int32_t index, int32_t length);
  // The text as an unsigned decimal number (blanks around it allowed); 0 when it is not one.
  static void WriteLoginAccount(const std::string& strAccount);
  static void WriteRecordClipData(int32_t ty, const std::string& filename);
  static void WriteData(const NetValue& value);

  // --- sending ---
  static bool BeginSend();
  static void EndSend();
  static void SendNetMessage(uint8_t PackGroup, uint8_t SubMsg, const std::vector<NetValue>* values);

  // --- receiving and state ---
  void Init();
  void RegisterNetMessage(uint8_t PackGroup, ReceiveMessageCallBack callBack);
  void UnregisterNetMessage(uint8_t PackGroup);
  // Callbacks are told apart by an id the caller gives (a script function's identity).
  void RegisterStateEvent(NetStateEvent func, const void* identity = nullptr);
  void UnregisterStateEvent(const void* identity);
  static bool IsConnected();
  void NotifyNetMessage(ISerializer& sr);
  void OnNetStateEvent(NetFrameWork::ENetConnectState state);

  void SetVoiceFiles(StoreVoiceFile store, ReadVoiceFile read);

 private:
  NetInterface();
  static ISerializer& Reader();
  static ISerializer& Writer();

  struct StateListener {
    NetStateEvent func;
    const void* identity;
  };
  std::map<uint8_t, ReceiveMessageCallBack> m_MsgDic;
  std::vector<StateListener> m_States;
  StoreVoiceFile m_StoreVoiceFile;
  ReadVoiceFile m_ReadVoiceFile;
};
