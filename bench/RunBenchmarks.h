#pragma once

#include <benchmark/benchmark.h>

// The benchmarks named on the command line (all by default), as Google Benchmark's own
// main() runs them; 1 on an argument it does not know.
inline int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
