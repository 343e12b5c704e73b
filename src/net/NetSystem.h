#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "net/NetConnect.h"
#include "net/NetPacketMessage.h"
#include "net/NetSettings.h"
#include "net/STPkgSysInfo.h"

namespace NetFrameWork {

// The network driver: a component of the first scene that owns the connection, the two packet
// layers and the handshake record. Its late callback runs after every other component's, and
// is when state events and received payloads reach the scripts.
class NetSystem : public engine::Component {
 public:
  static constexpr int32_t c_MaxPacketSize = 65535;
  static constexpr int32_t c_PacketBufferSize = 4194240;
  // Later than every other component's late callback.
  static constexpr int c_ExecutionOrder = 1 << 30;

  using ReceiveDataEvent = NetConnect::ReceiveDataEvent;
  using NetStateEvent = NetConnect::NetStateEvent;

  NetSystem();
  ~NetSystem() override;

  // The driver in use (none once it is destroyed).
  static NetSystem* Instance() { return s_Instance.get(); }
  static void SetInstance(NetSystem* system) { s_Instance = system; }

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  // Fresh send and receive packet layers; the handshake becomes the state handler and the
  // connection's handshake reader.
  void Init();
  // The limits of the "net" section of settings.json (read from the loaded settings at Init
  // when there are any); they apply to the packet layers at once and to the next Connect.
  void SetSettings(const NetSettings& settings);
  void Connect(const std::string& strIPAddress, int32_t iPort, bool bForceNoCrypt);
  void CloseConnect();
  bool IsConnected() const;
  void SetReceiveData(ReceiveDataEvent func) { m_ReceiveData = std::move(func); }
  void SetNetStateEvent(NetStateEvent func) { m_NetStateEvent = std::move(func); }
  // Feeds recorded bytes (a table offset of 4 bytes first) to the payload handler.
  void RecieveLocalData(const std::vector<uint8_t>& bytes);

  void OnNetStateEvent(ENetConnectState state);
  // Socket thread: the server's handshake reply, the first chunk of a connection.
  int32_t OnReceiveFirstPacket(const uint8_t* bData, int32_t iDataLen);
  void OnReceiveData(ISerializer& ser);

  NetConnect& Connection() { return *m_NetConnect; }
  // The handshake record; main thread, while no connection is being made.
  STPkgSysInfo& SysInfo() { return m_SysInfo; }
  NetPacketMessage* Sender() const { return senderPacketMessage.get(); }
  NetPacketMessage* Receiver() const { return receiverPacketMessage.get(); }

 private:
  static engine::ObjectRef<NetSystem> s_Instance;

  std::unique_ptr<NetConnect> m_NetConnect;
  NetSettings m_Settings;
  // The next record is built from the last reply on the main thread, while a socket thread may
  // still be parsing a late reply of an earlier connection into it.
  std::mutex m_SysInfoLock;
  STPkgSysInfo m_SysInfo;
  ReceiveDataEvent m_ReceiveData;
  NetStateEvent m_NetStateEvent;
  std::shared_ptr<NetPacketMessage> senderPacketMessage;
  std::shared_ptr<NetPacketMessage> receiverPacketMessage;
};

}  // namespace NetFrameWork
