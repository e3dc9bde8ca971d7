#pragma once

#include <cstdint>

namespace calc
{

// Value to the nearest integer, an exact half to the even neighbour.
// Throws ArithmeticError(IntegerRange) when the result lies outside int64_t,
// ArithmeticError(Overflow) for a non-finite value.
std::int64_t roundHalfEvenToInt64(double value);

// Value with its fraction dropped (toward zero). Throws ArithmeticError(IntegerRange)
// outside int64_t, ArithmeticError(Overflow) for a non-finite value.
std::int64_t truncToInt64(double value);

// Value rounded to Digits decimal places: Scale = 10^Digits taken to the nearest integer,
// M = Value * Scale to the nearest integer (exact half to even, as a 64-bit integer),
// result M / Scale. So 0.125 -> 0.12, 0.375 -> 0.38 for Digits = 2.
// Throws ArithmeticError: IntegerRange when M does not fit in 64 bits; DivisionByZero for
// a negative Digits (its scale rounds to 0); Overflow for a non-finite value.
double RoundToDigits(int Digits, double Value);

} // namespace calc
