#include "analysis/models.h"

#include "calc/checked_real.h"

#include <algorithm>
#include <cmath>

namespace analysis
{

using calc::CheckedReal;

namespace
{

// x^y of checked quantities for x ≥ 0; an infinite result throws.
CheckedReal power(CheckedReal x, CheckedReal y)
{
    if (x < 0)
        throw calc::ArithmeticError(calc::FaultKind::BadLogarithm);
    return std::pow(x.value(), y.value());
}

constexpr double kDowellLargeDelta = 20.0; // beyond it both ratios are 1 to double precision
constexpr double kDowellSmallDelta = 1e-4; // below it Fr is 1 to double precision

} // namespace

const LossFit* fitFor(const std::vector<LossFit>& fits, double f)
{
    for (const LossFit& fit : fits)
        if (fit.fMin <= f && f < fit.fMax)
            return &fit;
    return nullptr;
}

double temperatureFactor(const LossFit& fit, double temperature)
{
    const CheckedReal t = temperature;
    return (fit.ct0 - fit.ct1 * t + fit.ct2 * t * t).value();
}

double steinmetzLoss(const LossFit& fit, double f, double Bpk, double temperature)
{
    return (fit.k * power(f, fit.alpha) * power(Bpk, fit.beta) *
            temperatureFactor(fit, temperature))
        .value();
}

double igseCoefficient(const LossFit& fit)
{
    const double a = fit.alpha;
    const CheckedReal cosIntegral =
        2 * std::sqrt(std::numbers::pi) * std::tgamma((a + 1) / 2) / std::tgamma(a / 2 + 1);
    return (fit.k / (power(2 * std::numbers::pi, a - 1) * cosIntegral * power(2, fit.beta - a)))
        .value();
}

double igseLoss(const LossFit& fit, const Waveform& flux, double temperature)
{
    const auto [low, high] =
        std::minmax_element(flux.points.begin(), flux.points.end(),
                            [](const WavePoint& x, const WavePoint& y) { return x.v < y.v; });
    if (low == flux.points.end())
        return 0.0;
    const CheckedReal swing = high->v - low->v; // ΔB, T
    if (!(swing > 0))
        return 0.0;
    const CheckedReal ki = igseCoefficient(fit);
    CheckedReal sum = 0; // ∫ |dB/dt|^α dt over the period
    const auto& p = flux.points;
    const auto piece = [&](double a, double b, double va, double vb) {
        if (b > a && va != vb)
            sum = sum + power(std::abs(vb - va) / CheckedReal(b - a), fit.alpha) * (b - a);
    };
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        piece(p[i].t, p[i + 1].t, p[i].v, p[i + 1].v);
    piece(p.back().t, flux.period, p.back().v, p.front().v);
    return (ki * sum / flux.period * power(swing, fit.beta - fit.alpha) *
            temperatureFactor(fit, temperature))
        .value();
}

double copperResistivity(double temperature)
{
    return (kCopperResistivity20 *
            (1 + kCopperTemperatureCoefficient *
                     (CheckedReal(temperature) - kCopperReferenceTemperature)))
        .value();
}

double skinDepth(double f, double temperature)
{
    return calc::sqrt(copperResistivity(temperature) / (std::numbers::pi * CheckedReal(f) * kMu0))
        .value();
}

double dowellFactor(double delta, double layers)
{
    const double d = CheckedReal(delta).value();
    if (d < kDowellSmallDelta)
        return 1.0;
    double skin = 1.0;      // (sinh 2Δ + sin 2Δ)/(cosh 2Δ − cos 2Δ)
    double proximity = 1.0; // (sinh Δ − sin Δ)/(cosh Δ + cos Δ)
    if (d < kDowellLargeDelta) {
        // One exponential and one sine-cosine pair per call (the copper loss calls it for
        // every harmonic at every temperature step). With E = e^Δ − 1, sinh Δ = E(E+2)/(2(E+1))
        // and cosh Δ = 1 + E²/(2(E+1)) keep their relative precision at small Δ, and the
        // double angles follow from sinh 2Δ = 2·sinh Δ·cosh Δ, cosh 2Δ − cos 2Δ =
        // 2(sinh²Δ + sin²Δ), which has no cancellation. Below the large-Δ bound nothing here
        // can overflow or divide by zero (Δ > 0 keeps sinh²Δ + sin²Δ and cosh Δ + cos Δ
        // positive), so only the result is checked.
        const double e = std::expm1(d);
        const double half = 1 / (2 * (e + 1)); // e^−Δ / 2
        const double sh = e * (e + 2) * half;
        const double ch = 1 + e * e * half;
        const double s = std::sin(d);
        const double c = std::cos(d);
        skin = (sh * ch + s * c) / (sh * sh + s * s);
        if (layers != 1) // one layer has no proximity term
            proximity = (sh - s) / (ch + c);
    }
    return CheckedReal(d * (skin + 2.0 / 3.0 * (layers * layers - 1) * proximity)).value();
}

double roundWireDelta(double d, double skin, double porosity)
{
    return (std::pow(std::numbers::pi / 4, 0.75) * (CheckedReal(d) / skin) * calc::sqrt(porosity))
        .value();
}

double thermalResistanceFromVolume(double Ve)
{
    const CheckedReal cubicCentimetres = CheckedReal(Ve) * 1e6;
    return (kThermalResistanceScale * power(cubicCentimetres, kThermalResistanceExponent)).value();
}

std::optional<double> saturationAt(const std::vector<SaturationPoint>& points, double temperature)
{
    if (points.empty())
        return std::nullopt;
    std::vector<SaturationPoint> sorted = points;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& x, const auto& y) { return x.temperature < y.temperature; });
    if (temperature <= sorted.front().temperature)
        return sorted.front().Bsat;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const SaturationPoint& a = sorted[i - 1];
        const SaturationPoint& b = sorted[i];
        if (temperature <= b.temperature) {
            if (b.temperature == a.temperature)
                return b.Bsat;
            return (a.Bsat + (CheckedReal(b.Bsat) - a.Bsat) * (temperature - a.temperature) /
                                 (CheckedReal(b.temperature) - a.temperature))
                .value();
        }
    }
    return sorted.back().Bsat;
}

} // namespace analysis
