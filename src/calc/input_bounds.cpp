#include "calc/input_bounds.h"

namespace calc
{

namespace
{
inline constexpr double kDefaultCurrentDensity = 5; // A/mm²
inline constexpr double kMaxCurrentDensity = 10;    // A/mm²
inline constexpr double kDefaultEfficiencyPct = 90;
inline constexpr double kMaxEfficiencyPct = 100;
} // namespace

double boundedCurrentDensity(double value)
{
    if (!(value > 0))
        value = kDefaultCurrentDensity;
    if (value > kMaxCurrentDensity)
        value = kMaxCurrentDensity;
    return value;
}

double boundedEfficiency(double value)
{
    if (value > kMaxEfficiencyPct)
        value = kMaxEfficiencyPct;
    if (!(value > 0))
        value = kDefaultEfficiencyPct;
    return value;
}

} // namespace calc
