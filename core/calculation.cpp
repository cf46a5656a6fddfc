/*
 * Turns three numbers, fetched through callbacks, into the two result texts: calculate derives one
 * swivel limit from the full clearance and one from the reduced clearance, and swivelText words
 * both.
 */
#include "calculation.h"

#include "sysutils.h"

std::u16string swivelText(const SwivelLimit &limit, char16_t separator)
{
    switch (limit.kind) {
    case SwivelLimit::AnyAngle:
        return u"LIBOVOLNÝ ÚHEL";
    case SwivelLimit::NoSwivel:
        return u"NELZE NATÁČET";
    case SwivelLimit::Angle:
        break;
    }
    return floatToStr(double(limit.hundredths) / 100, separator);
}

Calculation calculate(const std::function<double()> &width, const std::function<double()> &length,
                      const std::function<double()> &clearance, char16_t separator)
{
    double S, L, V;
    try {
        S = width();
        L = length();
        V = clearance();
    } catch (const EConvertError &) {
        return {true, {}, {}};
    }
    const double h = halfDiagonal(S, L);
    // A clearance of 500 counts as 480 here; one below 20 goes on to swivelLimit as a negative
    // number.
    const double Vn = V - standardMargin;
    return {false, swivelText(swivelLimit(S, L, h, V), separator),
            swivelText(swivelLimit(S, L, h, Vn), separator)};
}
