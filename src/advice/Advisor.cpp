#include "advice/Advisor.h"

#include "calc/design.h"

#include <algorithm>
#include <numeric>

namespace advice
{

namespace
{

constexpr std::size_t kProgressStep = 128; // cores between two progress reports

// The figure a rank orders by; none for cores without it.
std::optional<double> rankFigure(const AdvisedCore& advised, AdviceRank rank)
{
    switch (rank) {
    case AdviceRank::Loss:
        return advised.analysis.totalLoss.value;
    case AdviceRank::Temperature:
        return advised.analysis.temperatureRise.value;
    case AdviceRank::Volume:
        break;
    }
    return advised.core.Ve;
}

// Puts list[order[k]] at place k for every k, a cycle of the permutation at a time, so
// that no second list of the (large) entries is made; order ends as 0, 1, 2...
void inPlaceOrder(std::vector<AdvisedCore>& list, std::vector<std::size_t>& order)
{
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        AdvisedCore held = std::move(list[start]);
        std::size_t k = start;
        while (order[k] != start) {
            const std::size_t from = order[k];
            list[k] = std::move(list[from]);
            order[k] = k;
            k = from;
        }
        list[k] = std::move(held);
        order[k] = k;
    }
}

} // namespace

std::vector<AdvisedCore> adviseCores(const calc::DesignInput& design,
                                     const std::vector<CatalogueCore>& cores,
                                     const AnalysisDataFor& dataFor,
                                     const analysis::AnalysisInput& options, AdviceRank rank,
                                     const AdviceProgress& progress)
{
    // Figures only, in one result reused from core to core: nothing is written or allocated
    // for a core that does not pass. The passing cores are designed once more and analysed,
    // then ranked by index.
    const std::size_t total = 2 * cores.size();
    const auto stopped = [&](std::size_t done) {
        return progress && done % kProgressStep == 0 && !progress(done, total);
    };
    calc::DesignInput input = design;
    calc::DesignResult run;
    const auto runOn = [&](std::size_t i) {
        input.core = cores[i].record;
        calc::runDesignFigures(input, run);
    };
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < cores.size(); ++i) {
        if (stopped(i))
            return {};
        runOn(i);
        if (run.outcome == calc::DesignOutcome::Completed && !run.windowWarning)
            kept.push_back(i);
    }
    std::vector<AdvisedCore> analysed;
    analysed.reserve(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const std::size_t i = kept[k];
        if (stopped(cores.size() + k))
            return {};
        runOn(i);
        analysed.push_back(
            {cores[i], run.figures,
             analysis::summarise(
                 input, run, dataFor ? dataFor(cores[i]) : analysis::CatalogueData{}, options)});
    }
    std::vector<std::size_t> order(analysed.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const std::optional<double> x = rankFigure(analysed[a], rank);
        const std::optional<double> y = rankFigure(analysed[b], rank);
        if (x && y)
            return *x < *y;
        return x.has_value() && !y.has_value();
    });
    inPlaceOrder(analysed, order);
    if (progress)
        progress(total, total);
    return analysed;
}

std::string firstReason(const calc::DesignInput& design, const CatalogueCore& core,
                        char decimalSeparator)
{
    calc::DesignInput input = design;
    input.core = core.record;
    const calc::DesignResult result = calc::runDesign(input, decimalSeparator);
    if (result.outcome == calc::DesignOutcome::Completed && !result.windowWarning)
        return {};
    return result.messages.empty() ? std::string() : result.messages.front();
}

} // namespace advice
