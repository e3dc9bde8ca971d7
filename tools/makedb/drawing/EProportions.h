#pragma once

#include "CoreDrawings.h"

// Proportions of one typical core of each E-family shape, mm: A overall width, B across
// the window, C depth, D centre leg width (diameter when round), H height of the half,
// h window height of the half.
struct EHalf {
    double A, B, C, D, H, h;
    bool roundCentreLeg = false;
    bool curvedOuterLegs = false; // inner faces bow outwards, following the round leg
    double centreLegDepth = 0;    // for a flat centre leg shallower than C; 0 = full depth
};

inline EHalf eProportions(EShape shape)
{
    switch (shape) {
    case EShape::E: // E 25/13/7
        return {25.05, 17.9, 7.2, 7.25, 12.55, 8.95};
    case EShape::EI: // the E part of EI 28
        return {28, 18.4, 10.6, 7.2, 16.75, 12.25};
    case EShape::ER: // ER 25.5, a low round-leg core
        return {25.5, 20.3, 7.5, 7.5, 9.3, 6.2, true};
    case EShape::ETD: // ETD 34/17/11
        return {34.2, 26.3, 10.8, 10.8, 17.3, 12.1, true, true};
    case EShape::EFD: // EFD 20/10/7 with its flat centre leg
        return {20, 15.4, 6.65, 8.9, 5, 3.85, false, false, 3.6};
    }
    return {};
}
