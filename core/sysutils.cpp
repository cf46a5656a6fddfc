#include "sysutils.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <new>

namespace {

// A decimal number taken apart by the scanner: 0.digits × 10^exponent.
struct Decimal
{
    bool negative = false;
    std::string digits; // significant digits, no leading or trailing zeros
    std::int64_t exponent = 0;
};

// Far beyond any exponent that a long double can reach, yet far from overflowing int64 when the
// position of the decimal point (at most the length of a string) is added to it.
constexpr std::int64_t exponentLimit = 1'000'000'000'000'000;

// Decimal exponents (of 0.digits × 10^e) beyond which the value is certainly out of range:
// 10^4933 exceeds the largest long double, 10^-4952 lies below its smallest subnormal.
constexpr std::int64_t maxExponent = 4933;
constexpr std::int64_t minExponent = -4952;

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void notANumber()
{
    throw EConvertError("Not a valid floating point value");
}

Decimal scan(std::u16string_view text, char16_t decimalSeparator)
{
    Decimal d;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto at = [&](std::size_t k) { return k < n ? text[k] : char16_t(0); };

    while (at(i) == u' ')
        ++i;
    if (at(i) == u'+' || at(i) == u'-')
        d.negative = text[i++] == u'-';

    bool mantissaSeen = false;
    std::size_t trailingZeros = 0;
    auto takeDigit = [&](char16_t c, bool integerPart) {
        mantissaSeen = true;
        if (d.digits.empty() && c == u'0') {
            if (!integerPart)
                --d.exponent;
            return;
        }
        d.digits += char(c);
        trailingZeros = c == u'0' ? trailingZeros + 1 : 0;
        if (integerPart)
            ++d.exponent;
    };
    for (; isDigit(at(i)); ++i)
        takeDigit(text[i], true);
    if (i < n && text[i] == decimalSeparator) {
        mantissaSeen = true;
        for (++i; isDigit(at(i)); ++i)
            takeDigit(text[i], false);
    }
    if (!mantissaSeen)
        notANumber();
    d.digits.resize(d.digits.size() - trailingZeros);

    if (at(i) == u'e' || at(i) == u'E') {
        ++i;
        bool negativeExponent = false;
        if (at(i) == u'+' || at(i) == u'-')
            negativeExponent = text[i++] == u'-';
        std::int64_t e = 0;
        for (; isDigit(at(i)); ++i)
            e = std::min(e * 10 + (text[i] - u'0'), exponentLimit);
        d.exponent += negativeExponent ? -e : e;
    }

    while (at(i) == u' ')
        ++i;
    if (i != n)
        notANumber();
    return d;
}

// The C library's reader in the "C" locale, so that neither the process locale nor the C++
// library takes part. std::from_chars(long double) would not do: libstdc++ 12 reports a value
// that rounds up to LDBL_MIN only at subnormal precision as out of range, libstdc++ 14 returns
// LDBL_MIN as a success, and the program meets whichever libstdc++.so.6 the system has.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (c == locale_t(nullptr))
        throw std::bad_alloc();
    return c;
}

long double magnitude(const Decimal &d)
{
    if (d.digits.empty() || d.exponent < minExponent)
        return 0.0L;
    if (d.exponent > maxExponent)
        throw EConvertError("Floating point value out of range");

    const std::string normalised = "0." + d.digits + 'e' + std::to_string(d.exponent);
    char *end = nullptr;
    errno = 0;
    const long double value = strtold_l(normalised.c_str(), &end, cLocale());
    if (end != normalised.data() + normalised.size())
        notANumber();
    // glibc sets ERANGE for a result beyond LDBL_MAX and for an inexact one that is tiny, and
    // on x86 it judges tininess after rounding to 64 bits as if the exponent had no lower
    // limit: exactly the values the rule makes zero, bar exact subnormals.
    if (errno == ERANGE) {
        if (std::isinf(value))
            throw EConvertError("Floating point value out of range");
        return 0.0L;
    }
    return std::fpclassify(value) == FP_SUBNORMAL ? 0.0L : value;
}

} // namespace

long double strToFloat(std::u16string_view text, char16_t decimalSeparator)
{
    const Decimal d = scan(text, decimalSeparator);
    const long double value = magnitude(d);
    return d.negative ? -value : value;
}

double storeDouble(long double value)
{
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}

std::u16string floatToStr(double value, char16_t decimalSeparator)
{
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    std::u16string text(buffer, end);
    std::replace(text.begin(), text.end(), u'.', decimalSeparator);
    return text;
}
