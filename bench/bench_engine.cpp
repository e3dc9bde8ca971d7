// The design engine alone: designs per second on the worked example, and the cost of the
// number texts that every completed run writes.
#include "calc/design.h"
#include "calc/number_format.h"

#include <benchmark/benchmark.h>

namespace
{

// DC 200 / 290 / 350 V, 100 kHz, 90 %, 5 A/mm², 1 V, primary 0.3 mm, core Le 50 mm,
// Ae = An = 100 mm², WLength 1 cm, Mu 2000, Bmmax 0.3 T, two windings.
calc::DesignInput workedExample()
{
    calc::DesignInput in;
    in.powerMin = 200;
    in.powerNom = 290;
    in.powerMax = 350;
    in.powerMinText = "200";
    in.powerMaxText = "350";
    in.conversionFrequency = 100;
    in.kpd = 90;
    in.currentDensity = 5;
    in.currentSensorThresholdVoltage = 1;
    in.customWires = true;
    in.primaryWindingWireDiameter = 0.3;
    in.core = {50, 100, 100, 1.0};
    in.material = {2000, 0.3};
    in.wires = {{0.40, 0.001257}, {0.45, 0.001590}, {0.50, 0.001963}};
    in.windings = {{12, 2, 0.8, 0.5}, {14, 0.02, 0.8, 0.2}};
    return in;
}

void runDesigns(benchmark::State& state, const calc::DesignInput& input)
{
    for (auto _ : state) {
        calc::DesignResult result = calc::runDesign(input, ',');
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations()); // items/s = designs per second
}

void BM_Design_WorkedExample(benchmark::State& state)
{
    runDesigns(state, workedExample());
}
BENCHMARK(BM_Design_WorkedExample);

void BM_Design_WorkedExampleWireTable(benchmark::State& state)
{
    calc::DesignInput input = workedExample();
    input.customWires = false;
    runDesigns(state, input);
}
BENCHMARK(BM_Design_WorkedExampleWireTable);

// A run that stops on its first check: the engine without its report.
void BM_Design_StopOnSupply(benchmark::State& state)
{
    calc::DesignInput input = workedExample();
    input.powerNom = input.powerMin;
    runDesigns(state, input);
}
BENCHMARK(BM_Design_StopOnSupply);

// One "%3.2f" text; a completed run of the worked example writes 25 such texts.
void BM_FormatPattern(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text = calc::formatPattern("%3.2f", 527.358, ',');
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatPattern);

} // namespace

BENCHMARK_MAIN();
