#include "catalogue/CoreDimensions.h"

#include <cmath>
#include <numbers>

namespace catalogue
{

std::optional<DimensionFormula> dimensionFormulaFor(std::string_view shapeName)
{
    if (shapeName == "E")
        return DimensionFormula::E;
    if (shapeName == "EI")
        return DimensionFormula::EI;
    if (shapeName == "ER")
        return DimensionFormula::ER;
    if (shapeName == "ETD")
        return DimensionFormula::ETD;
    return std::nullopt;
}

long double roundHalfToEven(long double value)
{
    const long double below = std::floor(value);
    const long double fraction = value - below; // exact for any finite value
    if (fraction > 0.5L)
        return below + 1;
    if (fraction < 0.5L)
        return below;
    return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

long double effectiveVolumeCm3(long double pathLengthMm, long double sectionMm2)
{
    return roundHalfToEven(pathLengthMm * sectionMm2) / 1000;
}

CoreDimensionResults computeFromDimensions(DimensionFormula formula, const CoreDimensions& d)
{
    constexpr long double pi = std::numbers::pi_v<long double>;
    CoreDimensionResults r;
    switch (formula) {
    case DimensionFormula::E:
        r.SDML = ((2 * d.H + d.A) + 2 * d.h) - d.D;
        r.Sc = d.C * d.D;
        r.So = (d.B - d.D) * d.h;
        r.Wl = 0.2L * d.h; // a pair: the window is 2·h high, in cm
        break;
    case DimensionFormula::EI:
        r.SDML = (((d.A + d.H) + d.h) + (d.H - d.h)) - d.D;
        r.Sc = d.C * d.D;
        r.So = (d.B - d.D) * d.h / 2;
        r.Wl = 0.1L * d.h; // E and I: the window is h high
        break;
    case DimensionFormula::ER:
    case DimensionFormula::ETD:
        r.SDML = ((2 * d.H + d.A) + 2 * d.h) - d.D;
        r.Sc = pi * (d.D * d.D) / 4;
        r.So = (d.B - d.D) * d.h;
        r.Wl = 0.2L * d.h;
        break;
    }
    r.Ve = effectiveVolumeCm3(r.Sc, r.SDML);
    return r;
}

} // namespace catalogue
