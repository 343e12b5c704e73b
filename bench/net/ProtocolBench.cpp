// One payload through the whole protocol stack in memory: write through the serializer,
// encipher and frame, drain as the socket would, queue as received, cut, decipher, read.
// The reference is a memcpy of the same bytes. Reports MB/s, the ratio, and the heap
// allocations per payload (steady state, expected 0).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <memory>
#include <vector>

#include "CountingAllocator.h"
#include "engine/Random.h"
#include "net/CDefNetCryptDecoder.h"
#include "net/CDefNetCryptEncoder.h"
#include "net/CDefNetCryptKey.h"
#include "net/CipherSettings.h"
#include "net/NetPacketMessage.h"

using namespace NetFrameWork;

namespace {

void ConfigureCipher() {
  engine::Random random(7);
  CDefNetCryptKey::Configure(CipherSettings::FromJson(CipherSettings::Generate(random)));
}

void BM_ProtocolStack(benchmark::State& state) {
  ConfigureCipher();
  const auto size = static_cast<int32_t>(state.range(0));
  NetPacketMessage send(65535, 65535, true);
  NetPacketMessage receive(65535, 65535, false);
  auto encoder = std::make_shared<CDefNetCryptEncoder>();
  auto decoder = std::make_shared<CDefNetCryptDecoder>(0xC0FFEEu);
  uint8_t key[4];
  decoder->GetPublicKey(key);
  encoder->SetPublicKey(key, 4);
  send.SetEncoder(encoder);
  receive.SetDecoder(decoder);
  std::vector<uint8_t> payload(static_cast<size_t>(size)), socket(65535), out(static_cast<size_t>(size));
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 13);

  auto once = [&] {
    send.BeginSend();
    send.Serializer().Serialize(std::span<uint8_t>(payload), 0, size);
    send.EndSend();
    int32_t n = send.ReadSendData(socket);
    receive.ReceiveData(socket.data(), n);
    if (receive.CutPacket() != size) state.SkipWithError("frame lost");
    receive.Serializer().Serialize(std::span<uint8_t>(out), 0, size);
    benchmark::DoNotOptimize(out.data());
  };
  for (int i = 0; i < 100; ++i) once();  // steady state: every scratch buffer made
  if (out != payload) state.SkipWithError("payload changed on the way");

  long long allocationsBefore = bench_alloc::Count().load();
  long long payloads = 0;
  for (auto _ : state) {
    once();
    ++payloads;
  }
  long long allocations = bench_alloc::Count().load() - allocationsBefore;
  state.SetBytesProcessed(payloads * size);
  state.counters["allocs_per_payload"] = payloads ? static_cast<double>(allocations) / static_cast<double>(payloads) : 0;
}

// The receive path of a burst: `count` socket reads of one 1002-byte frame each arrive before
// the frame cuts them (the ring buffer holds 65, the rest waits), then every frame is cut,
// deciphered and read. Reports MB/s of payload; the reference is BM_Memcpy of the same bytes.
void BM_ReceiveBurst(benchmark::State& state) {
  ConfigureCipher();
  const auto count = static_cast<int32_t>(state.range(0));
  constexpr int32_t kPayload = 1000;
  NetPacketMessage receive(65535, 65535, false);
  auto decoder = std::make_shared<CDefNetCryptDecoder>(0xC0FFEEu);
  receive.SetDecoder(decoder);
  std::vector<uint8_t> frame(kPayload + 2), out(kPayload);
  frame[0] = static_cast<uint8_t>(kPayload & 0xFF);
  frame[1] = static_cast<uint8_t>(kPayload >> 8);
  for (int32_t i = 0; i < kPayload; ++i) frame[static_cast<size_t>(i) + 2] = static_cast<uint8_t>(i * 7);
  long long payloads = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < count; ++i) receive.ReceiveData(frame.data(), static_cast<int32_t>(frame.size()));
    for (int32_t n; (n = receive.CutPacket()) > 0; ++payloads) {
      receive.Serializer().Serialize(std::span<uint8_t>(out), 0, n);
      benchmark::DoNotOptimize(out.data());
    }
  }
  if (payloads != static_cast<long long>(state.iterations()) * count) state.SkipWithError("frames lost");
  state.SetBytesProcessed(payloads * kPayload);
}

void BM_Memcpy(benchmark::State& state) {
  const auto size = static_cast<size_t>(state.range(0));
  // Source and destination apart by other than a multiple of 4096, so the copy does not
  // measure the processor's address-aliasing stall instead of the copy.
  std::vector<uint8_t> payload(size + 4096, 1), out(size + 4096);
  for (auto _ : state) {
    std::memcpy(out.data() + 64, payload.data() + 1024, size);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

}  // namespace

BENCHMARK(BM_ProtocolStack)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_Memcpy)->Arg(16)->Arg(256)->Arg(4096)->Arg(16000)->Arg(128000);
BENCHMARK(BM_ReceiveBurst)->Arg(16)->Arg(128);
