#pragma once

#include <optional>
#include <string_view>

namespace catalogue
{

// The six dimensions of a shape's dimension drawing, in mm. D is the centre
// leg's width for E and EI and its diameter for ER and ETD.
struct CoreDimensions {
    long double A = 0;
    long double B = 0;
    long double C = 0;
    long double D = 0;
    long double H = 0;
    long double h = 0;
};

// The magnetic data derived from the dimensions.
struct CoreDimensionResults {
    long double SDML = 0; // mean magnetic path length, mm
    long double Sc = 0;   // effective cross-section, mm²
    long double So = 0;   // window area, mm²
    long double Ve = 0;   // effective volume, cm³
    long double Wl = 0;   // window height (greatest width of the windings), cm
};

// The shapes whose dimension formulas are known.
enum class DimensionFormula { E, EI, ER, ETD };

// The formula row of a shape name: an exact, case-sensitive match of "E",
// "EI", "ER" or "ETD"; nullopt for any other name.
std::optional<DimensionFormula> dimensionFormulaFor(std::string_view shapeName);

// Derives the magnetic data of a core from its dimensions at extended
// precision, the terms added in the order of the drawing's formulas. The
// values are not checked: B not greater than D gives a window area of 0 or
// less, as computed.
CoreDimensionResults computeFromDimensions(DimensionFormula formula, const CoreDimensions& dims);

// Effective volume in cm³ from path length (mm) and cross-section (mm²): the
// product in mm³ to the nearest whole number, an exact half to the even
// neighbour, divided by 1000.
long double effectiveVolumeCm3(long double pathLengthMm, long double sectionMm2);

// value to the nearest whole number, an exact half to the even neighbour,
// whatever the floating-point rounding mode.
long double roundHalfToEven(long double value);

} // namespace catalogue
