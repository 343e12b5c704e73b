#pragma once
#include <cstdint>
#include <string_view>

namespace NetFrameWork {

// The states of the game-server connection, as the scripts see them in state events.
enum class ENetConnectState : int32_t {
  None = 0,
  DnsError = 1,
  NotReachable = 2,
  ConnectOK = 3,
  OffseLine = 4,
  ConnectError = 5,
  Close = 6,
  CryptOK = 7,
  Count = 8,
};

constexpr std::string_view ENetConnectStateName(ENetConnectState state) {
  switch (state) {
    case ENetConnectState::None: return "None";
    case ENetConnectState::DnsError: return "DnsError";
    case ENetConnectState::NotReachable: return "NotReachable";
    case ENetConnectState::ConnectOK: return "ConnectOK";
    case ENetConnectState::OffseLine: return "OffseLine";
    case ENetConnectState::ConnectError: return "ConnectError";
    case ENetConnectState::Close: return "Close";
    case ENetConnectState::CryptOK: return "CryptOK";
    case ENetConnectState::Count: return "Count";
  }
  return "?";
}

// What the device says about its network; the platform layer supplies it.
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

}  // namespace NetFrameWork
