#include <benchmark/benchmark.h>

#include "RatioReporter.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter({{"BM_ProtocolStack", "BM_Memcpy", "bytes_per_second"},
                          {"BM_RoundTrip", "BM_RawAsioEcho", "items_per_second"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
