#pragma once

// Internal to the calculation: one run of the Calculate command, step by step.

#include "calc/checked_real.h"
#include "calc/design_input.h"
#include "calc/design_result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace calc
{

class DesignRun
{
public:
    DesignRun(const DesignInput& input, char decimalSeparator, DesignResult& result);

    // Runs the steps in order. Returns when the design is complete or a check stopped it
    // (outcome and messages set); throws ArithmeticError on a fault.
    void run();

    // What was being formed when the last fault struck (the quantity or input, and the
    // secondary winding if any); the trace text of the error line.
    std::string where() const;

private:
    bool readSupplyAndDutyCycle();
    bool choosePrimaryWire();
    void readCoreAndPeriod();
    bool checkWindingsAndPower();
    void formOperatingPoint();
    bool checkCurrentDensity();
    bool checkGap();
    void designPrimary();
    void designSecondaries();
    WindingResult designWinding(std::size_t index);
    void writeReport();

    // Records a formed quantity in the figures and hands it on.
    static CheckedReal keep(std::optional<double>& figure, CheckedReal value);
    void at(std::string_view step) { m_step = step; }
    CheckedReal input(const std::optional<double>& value, std::string_view what);
    void stop(std::string line);
    std::string fixed(std::string_view pattern, CheckedReal value) const;

    const DesignInput& m_in;
    const char m_separator;
    DesignResult& m_result;
    DesignFigures& m_fig;
    std::string_view m_step;   // always a literal
    std::size_t m_winding = 0; // 1-based row of the winding in progress, 0 for none

    CheckedReal m_vmin, m_vnom, m_vmax, m_D;
    CheckedReal m_d, m_dRep, m_S, m_k, m_eta;
    CheckedReal m_Bm, m_Ae, m_An, m_Ap, m_Le, m_mu, m_G, m_T, m_Ton;
    CheckedReal m_pout, m_pin, m_vr, m_vsw, m_iin, m_ipk, m_rs, m_irms;
    CheckedReal m_L, m_J, m_lg, m_N, m_n, m_Kw;
};

} // namespace calc
