// Conversion between texts and numbers with a given decimal separator, and the errors it
// raises. Pure functions on UTF-16 text, independent of Qt, of the process locale and of any
// window, so that they can be tested and fuzzed on their own.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Base of the errors the program raises; what() is the message shown to the user (UTF-8).
class Exception : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An error's message as the default error display shows it: with a full stop appended, unless
// it already ends in a character whose code is at most that of the full stop.
std::u16string withFullStop(std::u16string_view message);

// A text that is not a number, or a number beyond the extended-precision range.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// A value too large to be stored as a double.
class EOverflow : public Exception
{
public:
    EOverflow()
        : Exception("Floating point overflow")
    {
    }
};

// Reads a number at extended precision. Accepted, in order: any number of spaces (U+0020
// only), at most one sign, decimal digits, optionally the decimal separator and more digits,
// optionally "e" or "E" with an optional sign and digits, any number of spaces. At least one
// digit or the separator must follow the sign; missing fraction or exponent digits count as
// nothing. The value is correctly rounded; magnitudes that, rounded to 64 significant bits,
// lie below the smallest normal long double read as zero of the text's sign. Throws
// EConvertError for anything else and for magnitudes beyond the long double range.
long double strToFloat(std::u16string_view text, char16_t decimalSeparator);

// Stores an extended value as a double; throws EOverflow where it does not fit.
double storeDouble(long double value);

// General format with at most 15 significant digits: no trailing zeros, a 0 before the
// separator when there is no integer part, no thousands separators.
std::u16string floatToStr(double value, char16_t decimalSeparator);
