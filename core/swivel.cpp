#include "swivel.h"

#include <cmath>

namespace {

constexpr long double halfPi = 1.5707963267948966L;
constexpr long double degreesPerRadian = 57.29577951308232L;

} // namespace

double halfDiagonal(double S, double L)
{
    const long double halfL = L / 2.0L;
    const long double halfS = S / 2.0L;
    return static_cast<double>(std::sqrt(halfL * halfL + halfS * halfS));
}

SwivelLimit swivelLimit(double S, double L, double h, double c)
{
    // The wall's distance from the centre, S / 2 + c, is compared at extended precision.
    if (S / 2.0L + c > h)
        return {SwivelLimit::AnyAngle, 0};
    if (!(c > 0))
        return {SwivelLimit::NoSwivel, 0};

    // A corner at distance h touches the wall at distance S / 2 + c once the rectangle has
    // turned by arcsin((S / 2 + c) / h) − arctan(S / L). Where the wall is exactly at h the
    // corner just grazes it: the angle is then 90° − arctan(S / L), not "any angle".
    const long double x = (S / 2.0L + c) / h;
    const double a = static_cast<double>(std::atan2(std::sqrt(1.0L - x * x), x));
    const double b = static_cast<double>(std::atan(static_cast<long double>(S) / L));
    const double theta = static_cast<double>(halfPi - a - b);
    return {SwivelLimit::Angle, static_cast<std::int64_t>(theta * 100.0L * degreesPerRadian)};
}
