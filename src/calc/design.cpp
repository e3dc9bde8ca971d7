#include "calc/design.h"

#include "calc/arithmetic_error.h"
#include "calc/design_run.h"

namespace calc
{

SupplyKind supplyKindFromIndex(int comboIndex)
{
    return comboIndex == 1 ? SupplyKind::AC : SupplyKind::DC;
}

DesignResult runDesign(const DesignInput& input, char decimalSeparator)
{
    DesignResult result;
    DesignRun run(input, decimalSeparator, result);
    try {
        run.run();
    } catch (const ArithmeticError& error) {
        // The single trap: one line, the windings already finished stay as they are.
        result.outcome = DesignOutcome::Failed;
        result.rows.clear();
        result.messages.push_back(std::string(error.what()) + " (" + run.where() + ")");
    }
    return result;
}

} // namespace calc
