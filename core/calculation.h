// What "VYPOČTI" does: the two swivel limits as the result boxes show them, or the message for
// a measured value that is not a number.
#pragma once

#include "swivel.h"

#include <functional>
#include <string>
#include <string_view>

inline constexpr std::u16string_view notANumberMessage = u"Musí být zadáno číslo";

// The clearance the standard demands be kept free, in the unit of the measured value.
inline constexpr double standardMargin = 20;

// A result box's text: "LIBOVOLNÝ ÚHEL", "NELZE NATÁČET", or the angle in degrees, its
// hundredths cut, with the decimal separator.
std::u16string swivelText(const SwivelLimit &limit, char16_t separator);

struct Calculation
{
    // The measured value is not a number: the fitter is shown notANumberMessage and the
    // measured value is emptied; neither result box is written.
    bool notANumber = false;
    std::u16string asMeasured; // "Vypočtené maximální natočení [°]"
    std::u16string perStandard; // "Maximální natočení dle normy [°]", standardMargin held back
};

// Takes the width, the length and the clearance, in this order, from the three functions;
// EConvertError from any of them means the measured value is not a number. Any other error,
// EOverflow among them, goes to the caller.
Calculation calculate(const std::function<double()> &width, const std::function<double()> &length,
                      const std::function<double()> &clearance, char16_t separator);
