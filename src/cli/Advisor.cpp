#include "cli/Advisor.h"

#include "calc/design.h"

#include <algorithm>

namespace cli
{

std::vector<AdvisedCore> adviseCores(const calc::DesignInput& design,
                                     const std::vector<CatalogueCore>& cores,
                                     QChar decimalSeparator)
{
    const char separator = decimalSeparator.toLatin1();
    std::vector<AdvisedCore> passed;
    calc::DesignInput input = design;
    for (const CatalogueCore& core : cores) {
        input.core = core.record;
        calc::DesignResult result = calc::runDesign(input, separator);
        // A completed run writes a message only for the window warning.
        if (result.outcome == calc::DesignOutcome::Completed && result.messages.empty())
            passed.push_back({core, std::move(result.figures)});
    }
    std::stable_sort(passed.begin(), passed.end(), [](const AdvisedCore& a, const AdvisedCore& b) {
        if (a.core.Ve && b.core.Ve)
            return *a.core.Ve < *b.core.Ve;
        return a.core.Ve.has_value() && !b.core.Ve.has_value();
    });
    return passed;
}

} // namespace cli
