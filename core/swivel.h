// How far a sheave unit standing between two guide rails can be swivelled about its centre
// before a corner reaches the wall. Seen from above the unit is an S × L rectangle centred on
// the rail axis, its side S / 2 + c from the wall when c is the clearance to the wall.
#pragma once

#include <cstdint>

// The distance from the unit's centre to a corner, stored as a double.
double halfDiagonal(double S, double L);

struct SwivelLimit
{
    enum Kind { AnyAngle, NoSwivel, Angle };
    Kind kind;
    std::int64_t hundredths; // the angle in whole hundredths of a degree, cut; for Angle only
};

// The limit for clearance c, h being halfDiagonal(S, L).
SwivelLimit swivelLimit(double S, double L, double h, double c);
