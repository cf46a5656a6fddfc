// The sheave unit's dimensions and its clearance to the wall, from the fitter's choices: the
// selected item texts of the type, size and measuring-mode groups and the measured value.
// Lengths are in the one unit of the whole program, the unit the measured value is typed in.
#pragma once

#include <string_view>

// The unit's width S: 120 for "Typ A", 157 for "Typ B", 0 for any other text.
double sheaveWidth(std::u16string_view type);

// The unit's length L along the rail axis, by size, in the "Typ A" column for "Typ A" and in
// the other column for any other type; 0 for a size outside the table.
double sheaveLength(std::u16string_view type, std::u16string_view size);

// The clearance V between the unit's side and the wall, from the measured text read with the
// decimal separator: the measured value less half the width for "Od osy vodítek", the measured
// value for "Od boku kladky", 0 for any other mode. Throws EConvertError where the text is not
// a number, EOverflow where the clearance does not fit in a double.
double wallClearance(std::u16string_view mode, std::u16string_view measured, char16_t separator,
                     double width);
