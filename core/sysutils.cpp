#include "sysutils.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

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

// The digits of the smallest magnitude that, rounded to 64 significant bits as if the exponent
// had no lower limit, reaches LDBL_MIN: LDBL_MIN less a quarter of the spacing of the long
// doubles there, (2^65 - 1) × 2^-16447, a tie that rounds to LDBL_MIN. It is exactly
// (2^65 - 1) × 5^16447 × 10^-16447, so its digits are those of that odd integer.
struct Threshold
{
    std::string digits;
    std::int64_t exponent;
};

const Threshold &normalThreshold()
{
    static const Threshold threshold = [] {
        constexpr std::uint64_t base = 1'000'000'000;
        // Base 10^9, least significant limb first.
        std::vector<std::uint64_t> limbs = {419103231, 893488147, 36};
        auto multiply = [&](std::uint64_t factor) {
            std::uint64_t carry = 0;
            for (std::uint64_t &limb : limbs) {
                const std::uint64_t product = limb * factor + carry;
                limb = product % base;
                carry = product / base;
            }
            for (; carry != 0; carry /= base)
                limbs.push_back(carry % base);
        };
        constexpr int powerOfFive = 16447;
        for (int i = 0; i < powerOfFive / 13; ++i)
            multiply(1'220'703'125); // 5^13
        for (int i = 0; i < powerOfFive % 13; ++i)
            multiply(5);
        std::string digits = std::to_string(limbs.back());
        for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            digits += std::string(9 - part.size(), '0') + part;
        }
        const auto exponent = std::int64_t(digits.size()) - powerOfFive;
        return Threshold{std::move(digits), exponent};
    }();
    return threshold;
}

// Whether 0.digits × 10^exponent lies below the threshold: both are written without leading
// or trailing zeros, so the exponents decide first and the digit strings then.
bool belowNormalRange(const Decimal &d)
{
    const Threshold &t = normalThreshold();
    if (d.exponent != t.exponent)
        return d.exponent < t.exponent;
    return d.digits < t.digits;
}

// Digits beyond these cannot change the value: no long double and no point halfway between
// two of them, nor the threshold above, has more significant digits, so the first of them
// with a 1 after it rounds the same as the whole. It keeps a pasted page of digits quick.
constexpr std::size_t significantDigits = 12'000;

long double magnitude(const Decimal &d)
{
    if (d.digits.empty() || d.exponent < minExponent)
        return 0.0L;
    if (d.exponent > maxExponent)
        throw EConvertError("Floating point value out of range");

    // An integer and a power of ten, with no decimal point, reads alike in every C locale.
    std::string mantissa = d.digits.substr(0, significantDigits);
    if (d.digits.size() > significantDigits)
        mantissa += '1';
    const std::string normalised =
        mantissa + 'e' + std::to_string(d.exponent - std::int64_t(mantissa.size()));
    char *end = nullptr;
    const long double value = std::strtold(normalised.c_str(), &end);
    if (end != normalised.data() + normalised.size())
        notANumber();
    if (std::isinf(value))
        throw EConvertError("Floating point value out of range");
    // Correctly rounded with subnormals, the reader gives LDBL_MIN also to magnitudes a little
    // below the threshold, and what it reports of them as a range error differs between C
    // libraries; the program decides them by their digits.
    if (value < LDBL_MIN || (value == LDBL_MIN && belowNormalRange(d)))
        return 0.0L;
    return value;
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

std::u16string withFullStop(std::u16string_view message)
{
    std::u16string shown(message);
    if (shown.empty() || shown.back() > u'.')
        shown += u'.';
    return shown;
}
