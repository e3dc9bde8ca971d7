#pragma once

#include <string>
#include <string_view>

namespace calc
{

// All number texts of the calculation come from here. The decimal separator is passed in
// (the window gives the user's regional one); no thousands separators are ever written.
// Rounding works on the exact decimal expansion of the double, so 2.675 (stored as
// 2.67499999...) gives 2.67 at two decimals, while 0.125 (exact) gives 0.13.
// A non-finite value throws ArithmeticError(Overflow): no NaN or infinity becomes text.

// Fixed-point text with `precision` decimals (none and no separator for 0), the last digit
// rounded half away from zero, right-aligned with leading spaces to at least `width`
// characters (a wider text is never cut). A leading minus for negatives; a value that
// rounds to zero is written without a sign.
std::string formatFixed(double value, int width, int precision, char decimalSeparator);

// printf-like pattern holding exactly one conversion "%[width][.precision]f" among literal
// text ("%%" writes a percent sign). "%f" without a precision gives two decimals.
// Examples: "%3.2f", "%3.0f V", "  x %3.0f". Throws std::invalid_argument for a pattern
// without exactly one such conversion.
std::string formatPattern(std::string_view pattern, double value, char decimalSeparator);

// Shortest general form used in messages: at most 15 significant digits (rounded half away
// from zero), trailing zeros dropped; fixed notation unless the rounded value needs more
// than 15 integer digits or is below 0.0001, then "1,5E-5" / "1E20" style.
std::string formatGeneral(double value, char decimalSeparator);

} // namespace calc
