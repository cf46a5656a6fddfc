// The user's regional number format: texts typed or shown use its decimal separator.
#pragma once

#include <QString>

// Reads the decimal separator of the user's numeric locale (LC_ALL, then LC_NUMERIC, then
// LANG); a point where none is set. Called once at start-up: Linux desktops apply a change of
// regional settings at the next login, not to running programs.
void readRegionalSettings();

char16_t decimalSeparator();

// The run-time conversions in the regional format.
long double strToFloat(const QString &text);
QString floatToStr(double value);
