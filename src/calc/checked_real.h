#pragma once

#include "calc/arithmetic_error.h"

#include <cmath>
#include <compare>
#include <optional>

namespace calc
{

// A double whose every operation is checked: a fault throws ArithmeticError instead of
// yielding NaN or infinity, so the formulas can be written as they read.
class CheckedReal
{
public:
    constexpr CheckedReal() = default;
    // Implicit so that literals mix with quantities ("2 * pout").
    CheckedReal(double value) : m_value(finite(value)) {}

    double value() const noexcept { return m_value; }

    friend CheckedReal operator+(CheckedReal a, CheckedReal b) { return a.m_value + b.m_value; }
    friend CheckedReal operator-(CheckedReal a, CheckedReal b) { return a.m_value - b.m_value; }
    friend CheckedReal operator*(CheckedReal a, CheckedReal b) { return a.m_value * b.m_value; }
    friend CheckedReal operator/(CheckedReal a, CheckedReal b)
    {
        if (b.m_value == 0.0)
            throw ArithmeticError(FaultKind::DivisionByZero);
        return a.m_value / b.m_value;
    }
    friend auto operator<=>(const CheckedReal&, const CheckedReal&) = default;
    friend bool operator==(const CheckedReal&, const CheckedReal&) = default;

private:
    static double finite(double value)
    {
        if (!std::isfinite(value))
            throw ArithmeticError(FaultKind::Overflow);
        return value;
    }

    double m_value = 0.0;
};

inline CheckedReal sqrt(CheckedReal x)
{
    if (x.value() < 0.0)
        throw ArithmeticError(FaultKind::NegativeRoot);
    return std::sqrt(x.value());
}

// Natural logarithm.
inline CheckedReal ln(CheckedReal x)
{
    if (x.value() <= 0.0)
        throw ArithmeticError(FaultKind::BadLogarithm);
    return std::log(x.value());
}

// An input that may be empty, taken as a number: empty is a fault.
inline CheckedReal need(const std::optional<double>& value)
{
    if (!value)
        throw ArithmeticError(FaultKind::EmptyValue);
    return *value;
}

} // namespace calc
