#include "net/NetSystem.h"

#include <fmt/format.h>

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
  s_Instance = this;
}

void NetSystem::Init() {
  senderPacketMessage = std::make_shared<NetPacketMessage>(c_MaxPacketSize, c_PacketBufferSize, true);
  receiverPacketMessage = std::make_shared<NetPacketMessage>(c_MaxPacketSize, c_PacketBufferSize, false);
  m_NetConnect->SetPacketMessages(senderPacketMessage, receiverPacketMessage);
  m_NetConnect->SetNetStateEvent([this](ENetConnectState state) { OnNetStateEvent(state); });
}

void NetSystem::LateUpdate() { m_NetConnect->Update(); }

void NetSystem::OnDisable() { m_NetConnect->CloseConnect(); }

void NetSystem::Connect(const std::string& strIPAddress, int32_t iPort, bool bForceNoCrypt) {
  // Close first, so no byte of the old socket can arrive after the buffers are cleared.
  m_NetConnect->CloseConnect();
  if (senderPacketMessage) senderPacketMessage->ClearBuffer();
  if (receiverPacketMessage) receiverPacketMessage->ClearBuffer();
  m_NetConnect->SetAddress(strIPAddress, iPort, bForceNoCrypt);
  m_NetConnect->StartConnect();
}

void NetSystem::CloseConnect() { m_NetConnect->CloseConnect(); }

bool NetSystem::IsConnected() const { return m_NetConnect->IsConnected(); }

void NetSystem::OnNetStateEvent(ENetConnectState state) {
  if (state == ENetConnectState::ConnectOK && !m_NetConnect->IsSendFirstPacket()) {
    NetGlobal::Log("====================Connect Server OK!");
    m_SysInfo.chCryptKeyLen = m_NetConnect->GetPublicKey(m_SysInfo.chCryptKey.data());
    m_SysInfo.chDefEncryptMethod =
        m_SysInfo.chCryptKeyLen == 0 ? STPkgSysInfo::SOCKET_CRYPT_METHOD_NO : STPkgSysInfo::SOCKET_CRYPT_METHOD_NORMAL;
    m_NetConnect->SetReceiveData([this](ISerializer& ser) { OnReceiveData(ser); });
    m_NetConnect->SetOnReceiveDataCallback(
        [this](const uint8_t* bData, int32_t iDataLen) { return OnReceiveFirstPacket(bData, iDataLen); });
    m_NetConnect->SendPacket(m_SysInfo);
    m_NetConnect->MarkFirstPacketSent();
  }
  if (m_NetStateEvent) m_NetStateEvent(state);
}

int32_t NetSystem::OnReceiveFirstPacket(const uint8_t* bData, int32_t iDataLen) {
  NetGlobal::Log("Receive First Packet:" + std::to_string(iDataLen));
  if (iDataLen != m_SysInfo.chLen) {
    NetGlobal::LogError(fmt::format("Connect() : recv() sys info return {0}", iDataLen));
    // The handshake failed: the scripts hear of it as a lost connection.
    m_NetConnect->SetNetState(ENetConnectState::OffseLine);
    m_NetConnect->CloseConnect();
    return 0;
  }
  ISerializer& reader = receiverPacketMessage->BuildSerializer(bData, iDataLen);
  m_SysInfo.Serializer(reader);
  if (m_SysInfo.chByteOrder != STPkgSysInfo::LOCAL_BYTEORDER) {
    NetGlobal::LogError("对方系统信息包错误（字节序）!:" + std::to_string(m_SysInfo.chByteOrder));
  }
  if (m_SysInfo.chVerMain != STPkgSysInfo::SOCKET_VER_MAIN || m_SysInfo.chVerSub != STPkgSysInfo::SOCKET_VER_SUB) {
    NetGlobal::LogError("对方Socket模块版本不匹配!");
  }
  if (m_SysInfo.chDefCompressMethod != 0 ||
      (m_SysInfo.chDefEncryptMethod != STPkgSysInfo::SOCKET_CRYPT_METHOD_NORMAL &&
       m_SysInfo.chDefEncryptMethod != STPkgSysInfo::SOCKET_CRYPT_METHOD_NO) ||
      m_SysInfo.chCryptKeyLen > STPkgSysInfo::c_KeySize) {
    NetGlobal::LogError("不支持的加密或压缩方法!");
  }
  bool installed = m_NetConnect->ReceivePacketSysInfo(m_SysInfo);
  m_NetConnect->SetOnReceiveDataCallback(nullptr);
  if (installed) {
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

void NetSystem::RecieveLocalData(const std::vector<uint8_t>& bytes) {
  MemoryStream stream{std::vector<uint8_t>(bytes)};
  BinarySerializerReader reader(stream);
  if (m_ReceiveData) m_ReceiveData(reader);
}

}  // namespace NetFrameWork
