// Arbitrary first chunks as the server's handshake reply: checked, parsed into the record,
// keys installed or the connection refused; never a crash.
#include <cstddef>
#include <cstdint>

#include "NetTestSettings.h"
#include "net/NetSystem.h"
#include "support/TestEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  net_test::UseTestCipher();
  // A run of millions of inputs keeps none of their log messages.
  static testing_support::TestEngine engine(testing_support::TestEngine::Options{.dataDir = {}, .keptMessages = 0});
  static NetFrameWork::NetSystem* driver = [] {
    auto* d = &engine->scene().CreateObject("NetSystem").AddComponent<NetFrameWork::NetSystem>();
    engine.Step();
    return d;
  }();
  // Either cipher family: the first byte picks a private or a public address (none is reached).
  driver->Connection().SetAddress(size > 0 && data[0] % 2 ? "10.0.0.1" : "11.0.0.1", 1, false);
  driver->SysInfo() = NetFrameWork::STPkgSysInfo{};
  driver->OnReceiveFirstPacket(data, static_cast<int32_t>(size));
  if (size == NetFrameWork::STPkgSysInfo::c_RecordSize && driver->SysInfo().chLen != data[0]) __builtin_trap();
  driver->Connection().ClearNetEvent();  // no frame delivers them: they would pile up
  return 0;
}
