// The one main of bench_core: every .cpp of this folder only registers benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
