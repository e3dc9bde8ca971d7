#pragma once

namespace calc
{

// The bounds the efficiency and current-density edits keep on every change of
// value. The design itself checks neither; the window and the command line
// apply these to what the user enters.

// Current density, A/mm²: not above 0 becomes 5, then above 10 becomes 10.
double boundedCurrentDensity(double value);

// Efficiency, %: above 100 becomes 100, then not above 0 becomes 90.
double boundedEfficiency(double value);

} // namespace calc
