#pragma once

namespace script {
class State;
}

// The network layer's script face: NetFrameWork.NetSystem, NetFrameWork.ENetConnectState,
// NetFrameWork.NetGlobal, NetFrameWork.NetUTF8String, NetFrameWork.NetCharArrayString,
// NetInterface and BinaryDataReader.
void RegisterLuaNet(script::State& state);
