/*
 * Drives one server connection: Init builds the two packet layers and hooks this object's handlers
 * into the connection, Connect closes the old attempt, clears the layers, hands over the handshake
 * record and starts, and LateUpdate keeps the connection running. The server's reply is parsed on
 * the socket thread and ends in CryptOK or OffseLine. Both threads use m_SysInfo, so each touches
 * it under m_SysInfoLock. Init has to run before a reply can be read, because the reader comes
 * from the receive layer.
 */
#include "net/NetSystem.h"

#include <fmt/format.h>

#include "common/Settings.h"
#include "net/BinarySerializerReader.h"
#include "net/NetGlobal.h"

namespace NetFrameWork {

engine::ObjectRef<NetSystem> NetSystem::s_Instance;

NetSystem::NetSystem() : engine::Component(c_ExecutionOrder), m_NetConnect(std::make_unique<NetConnect>()) {}

NetSystem::~NetSystem() {
  // The connection's socket thread calls back into this driver; it stops first.
  m_NetConnect.reset();
}

void NetSystem::Start() {
  Init();
  // Set after Init: when a bad settings section makes Init throw, this line is not reached and
  // Instance() does not start to return a half-built driver.
  s_Instance = this;
}

void NetSystem::Init() {
  if (Settings::loaded()) m_Settings = NetSettings::FromJson(Settings::Instance().Section(NetSettings::kSection));
  senderPacketMessage = std::make_shared<NetPacketMessage>(c_MaxPacketSize, c_PacketBufferSize, true);
  receiverPacketMessage = std::make_shared<NetPacketMessage>(c_MaxPacketSize, c_PacketBufferSize, false);
  m_NetConnect->SetPacketMessages(senderPacketMessage, receiverPacketMessage);
  m_NetConnect->SetNetStateEvent([this](ENetConnectState state) { OnNetStateEvent(state); });
  m_NetConnect->SetReceiveData([this](ISerializer& ser) { OnReceiveData(ser); });
  m_NetConnect->SetOnReceiveDataCallback([this](const uint8_t* bData, int32_t iDataLen) { return OnReceiveFirstPacket(bData, iDataLen); });
  // Comes after the layers are made, because a new send layer starts with the built-in wait bound
  // and not with the one in m_Settings.
  SetSettings(m_Settings);
}

void NetSystem::SetSettings(const NetSettings& settings) {
  m_Settings = settings;
  // Before Init there is no send layer; the bound then stays in m_Settings until Init applies it,
  // unless loaded settings replace it there.
  if (senderPacketMessage) senderPacketMessage->SetMaxWaitBytes(settings.max_send_wait_bytes);
  m_NetConnect->SetHandshakeTimeout(settings.handshake_timeout_seconds);
}

void NetSystem::LateUpdate() { m_NetConnect->Update(); }

void NetSystem::OnDisable() { m_NetConnect->CloseConnect(); }

void NetSystem::Connect(const std::string& strIPAddress, int32_t iPort, bool bForceNoCrypt) {
  // Close first, so no byte of the old socket can arrive after the buffers are cleared.
  m_NetConnect->CloseConnect();
  if (senderPacketMessage) senderPacketMessage->ClearBuffer();
  if (receiverPacketMessage) receiverPacketMessage->ClearBuffer();
  m_NetConnect->SetAddress(strIPAddress, iPort, bForceNoCrypt);
  {
    // The record is made now, from this attempt's decoder key, so it is ready to go out the
    // moment the connection completes.
    std::lock_guard lock(m_SysInfoLock);
    // These fields are set anew for each attempt, since m_SysInfo may still hold the last server
    // reply, which is parsed into the same object.
    m_SysInfo.chLen = STPkgSysInfo::c_RecordSize;
    m_SysInfo.chCryptKeyLen = m_NetConnect->GetPublicKey(m_SysInfo.chCryptKey.data());
    m_SysInfo.chDefEncryptMethod =
        m_SysInfo.chCryptKeyLen == 0 ? STPkgSysInfo::SOCKET_CRYPT_METHOD_NO : STPkgSysInfo::SOCKET_CRYPT_METHOD_NORMAL;
    m_NetConnect->SendPacket(m_SysInfo);
  }
  m_NetConnect->StartConnect();
}

void NetSystem::CloseConnect() { m_NetConnect->CloseConnect(); }

bool NetSystem::IsConnected() const { return m_NetConnect->IsConnected(); }

void NetSystem::OnNetStateEvent(ENetConnectState state) {
  if (state == ENetConnectState::ConnectOK) NetGlobal::Log("====================Connect Server OK!");
  if (m_NetStateEvent) m_NetStateEvent(state);
}

// Returns 0 on success and failure alike; the outcome travels as a state, CryptOK or OffseLine.
int32_t NetSystem::OnReceiveFirstPacket(const uint8_t* bData, int32_t iDataLen) {
  NetGlobal::Log("Receive First Packet:" + std::to_string(iDataLen));
  // Always the record's own size: a reply's chLen is the server's word, not ours to expect.
  if (iDataLen != STPkgSysInfo::c_RecordSize) {
    NetGlobal::LogError(fmt::format("Connect() : recv() sys info return {0}", iDataLen));
    // The handshake failed: the scripts hear of it as a lost connection.
    m_NetConnect->SetNetState(ENetConnectState::OffseLine);
    m_NetConnect->CloseConnect();
    return 0;
  }
  // A copy leaves the lock early, so the checks, the logging and the calls into the connection do
  // not hold up a Connect that is building the next record.
  STPkgSysInfo reply;
  {
    std::lock_guard lock(m_SysInfoLock);
    ISerializer& reader = receiverPacketMessage->BuildSerializer(bData, iDataLen);
    m_SysInfo.Serializer(reader);
    reply = m_SysInfo;
  }
  // A mismatch in byte order, version or methods is logged and the reply still goes on; the result
  // of ReceivePacketSysInfo decides how the handshake ends.
  if (reply.chByteOrder != STPkgSysInfo::LOCAL_BYTEORDER) {
    NetGlobal::LogError("对方系统信息包错误（字节序）!:" + std::to_string(reply.chByteOrder));
  }
  if (reply.chVerMain != STPkgSysInfo::SOCKET_VER_MAIN || reply.chVerSub != STPkgSysInfo::SOCKET_VER_SUB) {
    NetGlobal::LogError("对方Socket模块版本不匹配!");
  }
  // For example, compression 0, encryption 2 and key length 0 log nothing, while a key length of
  // 13 does, as the record holds 12 key bytes.
  if (reply.chDefCompressMethod != 0 ||
      (reply.chDefEncryptMethod != STPkgSysInfo::SOCKET_CRYPT_METHOD_NORMAL &&
       reply.chDefEncryptMethod != STPkgSysInfo::SOCKET_CRYPT_METHOD_NO) ||
      reply.chCryptKeyLen > STPkgSysInfo::c_KeySize) {
    NetGlobal::LogError("不支持的加密或压缩方法!");
  }
  if (m_NetConnect->ReceivePacketSysInfo(reply)) {
    m_NetConnect->AddNetEvent(static_cast<int32_t>(ENetConnectState::CryptOK));
  } else {
    NetGlobal::Log("=========================================== OnReceiveFirstPacket error");
    m_NetConnect->SetNetState(ENetConnectState::OffseLine);
    m_NetConnect->CloseConnect();
  }
  return 0;
}

void NetSystem::OnReceiveData(ISerializer& ser) {
  if (m_ReceiveData) {
    m_ReceiveData(ser);
  } else {
    NetGlobal::Log("OnReceiveData m_ReceiveData is nil");
  }
}

// The handler runs within this call, on the caller's thread, and neither packet layer nor cipher
// takes part. The stream works on its own copy of the bytes, and the reader is gone on return, so
// a handler must not keep it.
void NetSystem::RecieveLocalData(const std::vector<uint8_t>& bytes) {
  MemoryStream stream{std::vector<uint8_t>(bytes)};
  BinarySerializerReader reader(stream);
  if (m_ReceiveData) m_ReceiveData(reader);
}

}  // namespace NetFrameWork
