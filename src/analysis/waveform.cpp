#include "analysis/waveform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace analysis
{

namespace
{

// One straight piece of a waveform, the closing one from the last corner back to the
// first included; jumps (zero length) are left out.
struct Segment {
    double a, b;   // s
    double va, vb; // values at a and b
};

std::vector<Segment> segmentsOf(const Waveform& wave)
{
    std::vector<Segment> out;
    const auto& p = wave.points;
    if (p.empty() || !(wave.period > 0))
        return out;
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (p[i + 1].t > p[i].t)
            out.push_back({p[i].t, p[i + 1].t, p[i].v, p[i + 1].v});
    if (wave.period > p.back().t)
        out.push_back({p.back().t, wave.period, p.back().v, p.front().v});
    if (p.front().t > 0) // before the first corner: the closing line continued
        out.push_back({0.0, p.front().t, p.front().v, p.front().v});
    return out;
}

// Where the waveform bends or jumps: the value arriving less the value leaving (jump), and
// the slope arriving less the slope leaving (bend), at a time in [0, period). Corners
// where nothing changes are left out.
struct Corner {
    double t;    // s
    double jump; // the waveform's unit
    double bend; // the unit per second
};

std::vector<Corner> cornersOf(const std::vector<Segment>& segments, double period)
{
    std::vector<Corner> ends;
    ends.reserve(2 * segments.size());
    for (const Segment& s : segments) {
        const double slope = (s.vb - s.va) / (s.b - s.a);
        ends.push_back({s.b < period ? s.b : 0.0, s.vb, slope});
        ends.push_back({s.a, -s.va, -slope});
    }
    std::sort(ends.begin(), ends.end(), [](const Corner& x, const Corner& y) { return x.t < y.t; });
    std::vector<Corner> out;
    for (const Corner& e : ends) {
        if (!out.empty() && out.back().t == e.t) {
            out.back().jump += e.jump;
            out.back().bend += e.bend;
        } else {
            out.push_back(e);
        }
    }
    std::erase_if(out, [](const Corner& c) { return c.jump == 0 && c.bend == 0; });
    return out;
}

// Room for the harmonics of the usual currents, so that the list seldom grows.
constexpr int kExpectedHarmonics = 512;

} // namespace

double Waveform::at(double t) const
{
    if (points.empty() || !(period > 0))
        return 0.0;
    t = std::fmod(t, period);
    if (t < 0)
        t += period;
    double value = points.front().v;
    for (const Segment& s : segmentsOf(*this)) {
        if (t >= s.a && t < s.b)
            return s.va + (s.vb - s.va) * (t - s.a) / (s.b - s.a);
    }
    return value;
}

double Waveform::before(double t) const
{
    if (points.empty() || !(period > 0))
        return 0.0;
    t = std::fmod(t, period);
    if (t <= 0)
        t += period;
    for (const Segment& s : segmentsOf(*this)) {
        if (t > s.a && t <= s.b)
            return s.va + (s.vb - s.va) * (t - s.a) / (s.b - s.a);
    }
    return points.front().v;
}

std::vector<double> Waveform::sample(int count) const
{
    std::vector<double> out;
    if (count <= 0)
        return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(at(period * i / count));
    return out;
}

double Waveform::mean() const
{
    if (!(period > 0))
        return 0.0;
    double area = 0.0;
    for (const Segment& s : segmentsOf(*this))
        area += (s.b - s.a) * (s.va + s.vb) / 2;
    return area / period;
}

double Waveform::rms() const
{
    if (!(period > 0))
        return 0.0;
    double squares = 0.0;
    for (const Segment& s : segmentsOf(*this))
        squares += (s.b - s.a) * (s.va * s.va + s.va * s.vb + s.vb * s.vb) / 3;
    return std::sqrt(squares / period);
}

Spectrum spectrumOf(const Waveform& wave, int minHarmonics, double tolerance, int maxHarmonics)
{
    Spectrum out;
    out.dc = wave.mean();
    const double total = wave.rms() * wave.rms(); // Parseval: dc² + Σ harmonics²
    const std::vector<Corner> corners = cornersOf(segmentsOf(wave), wave.period);
    if (corners.empty())
        return out;
    // ∫ v(t)·e^(−iωt) dt over one period is, summed piece by piece in closed form,
    // Σ over the corners of e^(−iωt)·(i·J/ω + S/ω²) = (1/ω)·Σ e^(−iωt)·(S/ω + i·J).
    // The phasors e^(−inω₁t) of the corners advance by one multiplication per harmonic,
    // set afresh from the exponential every kReseed harmonics so that rounding stays far
    // below the figures' digits. A corner at time 0 keeps the phasor 1.
    constexpr int kReseed = 64;
    const double w1 = 2 * std::numbers::pi / wave.period; // rad/s
    struct Rotor {
        double t, jump, bend;
        double stepRe, stepIm, re, im;
    };
    std::vector<Rotor> rotors;
    rotors.reserve(corners.size());
    for (const Corner& c : corners) {
        const double re = std::cos(-w1 * c.t);
        const double im = std::sin(-w1 * c.t);
        rotors.push_back({c.t, c.jump, c.bend, re, im, re, im});
    }
    out.harmonics.reserve(static_cast<std::size_t>(std::min(maxHarmonics, kExpectedHarmonics)));
    double held = out.dc * out.dc;
    for (int n = 1; n <= maxHarmonics; ++n) {
        const double w = w1 * n;
        const double inverse = 1 / w;
        if (n % kReseed == 0)
            for (Rotor& r : rotors) {
                r.re = std::cos(-w * r.t);
                r.im = std::sin(-w * r.t);
            }
        double re = 0, im = 0;
        for (Rotor& r : rotors) {
            const double a = r.bend * inverse; // S/ω
            re += r.re * a - r.im * r.jump;
            im += r.re * r.jump + r.im * a;
            const double nextRe = r.re * r.stepRe - r.im * r.stepIm;
            r.im = r.re * r.stepIm + r.im * r.stepRe;
            r.re = nextRe;
        }
        const double rms =
            std::numbers::sqrt2 * inverse * std::sqrt(re * re + im * im) / wave.period;
        out.harmonics.push_back({n, rms});
        held += rms * rms;
        if (n >= minHarmonics && total - held <= tolerance * total)
            break;
    }
    return out;
}

} // namespace analysis
