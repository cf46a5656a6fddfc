// Fuzzes the text of a result. The window shows the largest swivel angle in whole hundredths of
// a degree, 0 ≤ n < 9000, as floatToStr(n / 100.0); the user copies it, compares it with the
// drawings, or types it back in. Every such angle is checked once at start-up (there are only
// 9000) and again for n taken from the fuzzer's bytes, alongside two wider families that have
// to come out right without the angle's layout guarantees:
//
//   bytes 0-1    n = (little-endian value) mod 9000, the angle range
//   bytes 2-9    n = (little-endian value) mod (2^54 - 1) - (2^53 - 1), so |n| < 2^53
//   bytes 10-17  the bits of any finite double
//
// Every text, with both separators, must hold:
// - a minus sign exactly for negative values, digits, at most one separator - exactly the one
//   asked for - followed by at least one digit and no trailing zero, and a digit before it
//   (a 0 when there is no integer part), no leading zeros, no thousands separators; an
//   exponent "e", a sign and digits only outside the angle range;
// - its value is that of the double rounded to 15 significant digits (MPFR's correctly
//   rounded decimal digits, ties to even), digit for digit;
// - the program reads it back with strToFloat as that 15-digit decimal rounded to long double;
// - for an angle, it is exactly the hundredths written out: "16.76", "0.05", "45", "89.9".
#include "printable.h"
#include "sysutils.h"

#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A decimal as 0.digits × 10^exponent, the digits free of leading and trailing zeros; no
// digits at all for zero.
struct Decimal
{
    bool negative = false;
    std::string digits;
    long exponent = 0;

    bool operator==(const Decimal &) const = default;
};

std::string show(const Decimal &d)
{
    return std::string(d.negative ? "-" : "") + "0." + (d.digits.empty() ? "0" : d.digits) + "e"
           + std::to_string(d.exponent);
}

[[noreturn]] void finding(double value, char16_t separator, std::u16string_view text,
                          const std::string &what)
{
    std::fprintf(stderr, "\nFINDING (value %.17g = %a, separator '%c'): %s\n  text: \"%s\"\n",
                 value, value, char(separator), what.c_str(), printable(text).c_str());
    std::abort();
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Reads a result text by the layout rules above; nothing else is let through.
std::optional<Decimal> readResult(std::u16string_view text, char16_t separator,
                                  bool exponentAllowed, std::string &why)
{
    Decimal d;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && text[i] == u'-') {
        d.negative = true;
        ++i;
    }
    const std::size_t wholeStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    const std::u16string_view whole = text.substr(wholeStart, i - wholeStart);
    if (whole.empty())
        return why = "no digit before the separator", std::nullopt;
    if (whole.size() > 1 && whole[0] == u'0')
        return why = "leading zero", std::nullopt;

    std::u16string_view fraction;
    if (i < n && text[i] == separator) {
        const std::size_t fractionStart = ++i;
        while (i < n && isDigit(text[i]))
            ++i;
        fraction = text.substr(fractionStart, i - fractionStart);
        if (fraction.empty())
            return why = "separator without digits after it", std::nullopt;
        if (fraction.back() == u'0')
            return why = "trailing zero after the separator", std::nullopt;
    }

    long exponent = 0;
    if (i < n && text[i] == u'e') {
        if (!exponentAllowed)
            return why = "exponent", std::nullopt;
        ++i;
        if (i >= n || (text[i] != u'+' && text[i] != u'-'))
            return why = "exponent without a sign", std::nullopt;
        const bool negative = text[i++] == u'-';
        const std::size_t start = i;
        for (; i < n && isDigit(text[i]) && i - start < 6; ++i)
            exponent = exponent * 10 + (text[i] - u'0');
        if (i == start)
            return why = "exponent without digits", std::nullopt;
        if (negative)
            exponent = -exponent;
    }
    if (i != n)
        return why = "unexpected character at offset " + std::to_string(i), std::nullopt;

    // Now the value: 0.digits × 10^exponent.
    std::string digits;
    for (const char16_t c : whole)
        digits += char(c);
    for (const char16_t c : fraction)
        digits += char(c);
    long point = long(whole.size()) + exponent;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        digits.clear();
        point = 0;
    } else {
        digits.erase(0, first);
        point -= long(first);
        digits.erase(digits.find_last_not_of('0') + 1);
    }
    d.digits = digits;
    d.exponent = point;
    return d;
}

// The double's exact binary value rounded to 15 significant decimal digits.
Decimal fifteenDigits(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    mpfr_t x;
    mpfr_init2(x, DBL_MANT_DIG);
    mpfr_set_d(x, value, MPFR_RNDN);
    char buffer[32];
    mpfr_exp_t exponent = 0;
    mpfr_get_str(buffer, &exponent, 10, 15, x, MPFR_RNDN);
    mpfr_clear(x);
    std::string digits = buffer[0] == '-' ? buffer + 1 : buffer;
    digits.erase(digits.find_last_not_of('0') + 1);
    d.digits = digits;
    d.exponent = long(exponent);
    return d;
}

// A decimal correctly rounded to the extended format (results of doubles are never near its
// limits).
long double extended(const Decimal &d)
{
    const std::string text =
        std::string(d.negative ? "-" : "") + "0." + d.digits + "0e" + std::to_string(d.exponent);
    mpfr_t x;
    mpfr_init2(x, LDBL_MANT_DIG);
    mpfr_strtofr(x, text.c_str(), nullptr, 10, MPFR_RNDN);
    const long double value = mpfr_get_ld(x, MPFR_RNDN);
    mpfr_clear(x);
    return value;
}

void checkText(double value, char16_t separator, bool angle)
{
    const std::u16string text = floatToStr(value, separator);

    std::string why;
    const std::optional<Decimal> read = readResult(text, separator, !angle, why);
    if (!read)
        finding(value, separator, text, "layout: " + why);

    const Decimal expected = fifteenDigits(value);
    if (!(*read == expected))
        finding(value, separator, text, "reads as " + show(*read) + ", expected " + show(expected));

    long double back = 0;
    try {
        back = strToFloat(text, separator);
    } catch (const EConvertError &e) {
        finding(value, separator, text, std::string("strToFloat refuses it: ") + e.what());
    }
    const long double want = extended(expected);
    if (!(back == want && std::signbit(back) == std::signbit(want))) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "strToFloat reads it as %La, expected %La", back,
                      want);
        finding(value, separator, text, buffer);
    }
}

// The hundredths written out by hand, the way the user reads an angle.
std::u16string hundredths(int n, char16_t separator)
{
    std::u16string text;
    for (const char c : std::to_string(n / 100))
        text += char16_t(c);
    const int rest = n % 100;
    if (rest != 0) {
        text += separator;
        text += char16_t(u'0' + rest / 10);
        if (rest % 10 != 0)
            text += char16_t(u'0' + rest % 10);
    }
    return text;
}

void checkAngle(int n)
{
    const double value = n / 100.0;
    for (const char16_t separator : {u'.', u','}) {
        checkText(value, separator, true);
        const std::u16string text = floatToStr(value, separator);
        const std::u16string expected = hundredths(n, separator);
        if (text != expected)
            finding(value, separator, text,
                    "the angle should read \"" + printable(expected) + "\"");
    }
}

void checkWide(double value)
{
    for (const char16_t separator : {u'.', u','})
        checkText(value, separator, false);
}

std::uint64_t littleEndian(const std::uint8_t *data, std::size_t count)
{
    std::uint64_t v = 0;
    for (std::size_t i = count; i-- > 0;)
        v = v << 8 | data[i];
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    for (int n = 0; n < 9000; ++n)
        checkAngle(n);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkAngle(int(littleEndian(data, std::min<std::size_t>(size, 2)) % 9000));

    if (size >= 10) {
        constexpr std::int64_t limit = (std::int64_t(1) << 53) - 1;
        const std::int64_t n =
            std::int64_t(littleEndian(data + 2, 8) % std::uint64_t(2 * limit + 1)) - limit;
        checkWide(double(n) / 100.0);
    }

    if (size >= 18) {
        const std::uint64_t bits = littleEndian(data + 10, 8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            checkWide(value);
    }
    return 0;
}
