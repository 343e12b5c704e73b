// The network benchmarks with their same-run references. Protocol stack and receive burst:
// time of ours / memcpy of the same payload bytes. Round trip: time per window of messages of ours / raw Asio
// echo of the same bytes; the goal of at least half the raw throughput is a ratio of at most 2.
#include "support/Ratio.h"

int main(int argc, char** argv) {
  std::vector<bench_support::Pair> pairs;
  for (const char* size : {"16", "256", "4096"}) {
    pairs.push_back({std::string("BM_ProtocolStack/") + size, std::string("BM_Memcpy/") + size,
                     "time of write-encipher-frame-cut-decipher-read / time of memcpy"});
  }
  for (auto [count, bytes] : {std::pair{"16", "16000"}, std::pair{"128", "128000"}}) {
    pairs.push_back({std::string("BM_ReceiveBurst/") + count, std::string("BM_Memcpy/") + bytes,
                     "time of a burst of 1000-byte payloads received, cut, deciphered and read / time of memcpy"});
  }
  for (const char* args : {"64/1", "1024/1", "64/16", "1024/16", "4096/16"}) {
    pairs.push_back({std::string("BM_RoundTrip/") + args + "/real_time", std::string("BM_RawAsioEcho/") + args + "/real_time",
                     "time of the client round trip via outpost-server / raw Asio echo; goal <= 2"});
  }
  return bench_support::RunWithRatios(argc, argv, pairs);
}
