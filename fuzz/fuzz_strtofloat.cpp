// Fuzzes the reading of the distance typed into the edit box. Whatever the user types or pastes
// reaches strToFloat as UTF-16, so the fuzzer's bytes are made into text both as UTF-8 (what a
// paste of arbitrary bytes becomes) and as raw UTF-16 code units (which can hold lone
// surrogates and any other unit the edit box can carry), and each text is read with both
// regional separators.
//
// The reading is judged against a reader of its own: a table-driven automaton over the texts
// the edit box accepts, with MPFR doing the arithmetic. It shares nothing with the conversion
// on purpose, so that a mistake in one is not repeated in the other.
//
// Rules checked, for every text and separator:
// - the text is accepted exactly when the automaton accepts it; a refusal is EConvertError
//   and nothing else (any other exception escapes and aborts the run);
// - a value whose correct rounding to 64 bits exceeds LDBL_MAX is refused;
// - a value below LDBL_MIN in magnitude reads as zero with the text's sign, except where
//   rounding the exact value to 64 significant bits, as if the exponent had no lower limit,
//   gives LDBL_MIN itself (the value lies within a quarter of a subnormal step below
//   LDBL_MIN, ties included): that reads as LDBL_MIN with the text's sign. Everything further
//   below, including the rest of the values that round up to LDBL_MIN at subnormal
//   precision, must read as zero;
// - anything else reads as the correctly rounded long double, bit for bit, sign of zero too;
// - storing the value as a double gives the correctly rounded double, or EOverflow exactly
//   when that rounding is beyond the double range.
#include "printable.h"
#include "sysutils.h"

#include <mpfr.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// ---------------------------------------------------------------------------------------------
// From bytes to the edit box's text.

// Malformed UTF-8 turns into U+FFFD, one per offending byte, as QString::fromUtf8 replaces
// invalid sequences; so the reader meets the replacement character as well as everything
// well-formed.
std::u16string decodeUtf8(const std::uint8_t *data, std::size_t size)
{
    std::u16string text;
    text.reserve(size);
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = data[i];
        if (lead < 0x80) {
            text += char16_t(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t point = 0;
        char32_t smallest = 0;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2, point = lead & 0x1f, smallest = 0x80;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3, point = lead & 0x0f, smallest = 0x800;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4, point = lead & 0x07, smallest = 0x10000;
        }
        bool valid = length != 0 && i + length <= size;
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (data[i + k] & 0xc0) == 0x80;
            point = point << 6 | (data[i + k] & 0x3f);
        }
        valid = valid && point >= smallest && point <= 0x10ffff
                && !(point >= 0xd800 && point <= 0xdfff);
        if (!valid) {
            text += u'\ufffd';
            ++i;
            continue;
        }
        if (point < 0x10000) {
            text += char16_t(point);
        } else {
            point -= 0x10000;
            text += char16_t(0xd800 + (point >> 10));
            text += char16_t(0xdc00 + (point & 0x3ff));
        }
        i += length;
    }
    return text;
}

// Little-endian pairs, no validation at all: the edit box can hold any code unit.
std::u16string rawUtf16(const std::uint8_t *data, std::size_t size)
{
    std::u16string text;
    text.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text += char16_t(data[i] | data[i + 1] << 8);
    return text;
}

// ---------------------------------------------------------------------------------------------
// The independent reader.

enum Kind { Space, Sign, Digit, Separator, Mark, Other, kinds };
enum State {
    Lead,
    Signed,
    Whole,
    Fraction,
    Exponent,
    ExponentSigned,
    ExponentDigits,
    Trail,
    Rejected,
    states
};

Kind kindOf(char16_t c, char16_t separator)
{
    if (c >= u'0' && c <= u'9')
        return Digit;
    if (c == u' ')
        return Space;
    if (c == u'+' || c == u'-')
        return Sign;
    if (c == separator)
        return Separator;
    if (c == u'e' || c == u'E')
        return Mark;
    return Other;
}

// Where each kind of character leads from each state; every state but the first two may end
// the text.
// clang-format off
constexpr std::array<std::array<State, kinds>, states> next = {{
    //               Space     Sign            Digit           Separator  Mark      Other
    /* Lead */      {Lead,     Signed,         Whole,          Fraction,  Rejected, Rejected},
    /* Signed */    {Rejected, Rejected,       Whole,          Fraction,  Rejected, Rejected},
    /* Whole */     {Trail,    Rejected,       Whole,          Fraction,  Exponent, Rejected},
    /* Fraction */  {Trail,    Rejected,       Fraction,       Rejected,  Exponent, Rejected},
    /* Exponent */  {Trail,    ExponentSigned, ExponentDigits, Rejected,  Rejected, Rejected},
    /* Exp.Sign */  {Trail,    Rejected,       ExponentDigits, Rejected,  Rejected, Rejected},
    /* Exp.Dig. */  {Trail,    Rejected,       ExponentDigits, Rejected,  Rejected, Rejected},
    /* Trail */     {Trail,    Rejected,       Rejected,       Rejected,  Rejected, Rejected},
    /* Rejected */  {Rejected, Rejected,       Rejected,       Rejected,  Rejected, Rejected},
}};
// clang-format on

// The number as the text spells it, in ASCII: "[-]0<whole>.<fraction>0e<exponent>", where the
// padding zeros give MPFR a digit on both sides of the point even for "." alone.
struct Spelled
{
    bool negative = false;
    std::string ascii;
};

std::optional<Spelled> spell(std::u16string_view text, char16_t separator)
{
    bool negative = false;
    bool exponentNegative = false;
    std::string whole;
    std::string fraction;
    std::int64_t exponent = 0;
    // Far beyond the margin applied below, so stopping here loses nothing, and it keeps the
    // arithmetic from overflowing however many exponent digits the text has.
    constexpr std::int64_t saturated = 1'000'000'000'000'000;

    State state = Lead;
    for (const char16_t c : text) {
        const Kind kind = kindOf(c, separator);
        const State to = next[state][kind];
        if (to == Rejected)
            return std::nullopt;
        if (kind == Sign)
            (to == Signed ? negative : exponentNegative) = c == u'-';
        if (kind == Digit) {
            if (to == Whole)
                whole += char(c);
            else if (to == Fraction)
                fraction += char(c);
            else
                exponent = std::min(exponent * 10 + (c - u'0'), saturated);
        }
        state = to;
    }
    if (state == Lead || state == Signed)
        return std::nullopt;

    // The mantissa, when not zero, lies in [10^-fraction, 10^whole); beyond this margin on
    // either side the value is as far out of range as at the margin.
    const std::int64_t margin = std::int64_t(whole.size() + fraction.size()) + 10'000;
    exponent = std::min(exponent, margin);

    Spelled s;
    s.negative = negative;
    s.ascii = (negative ? "-0" : "0") + whole + '.' + fraction + "0e"
              + (exponentNegative ? "-" : "") + std::to_string(exponent);
    return s;
}

// ---------------------------------------------------------------------------------------------
// What the reader makes of a text.

struct Expected
{
    bool accepted = false;
    long double value = 0;
};

class Mpfr
{
public:
    explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(x, precision); }
    ~Mpfr() { mpfr_clear(x); }
    Mpfr(const Mpfr &) = delete;
    Mpfr &operator=(const Mpfr &) = delete;
    mpfr_t x;
};

// x86 extended: 64-bit significand, values m·2^e with 1/2 ≤ m < 1 for e in [-16381, 16384],
// subnormals down to 2^-16445.
class ExtendedRange
{
public:
    ExtendedRange()
        : emin(mpfr_get_emin())
        , emax(mpfr_get_emax())
    {
        mpfr_set_emin(LDBL_MIN_EXP - LDBL_MANT_DIG + 1);
        mpfr_set_emax(LDBL_MAX_EXP);
    }
    ~ExtendedRange()
    {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }

private:
    mpfr_exp_t emin, emax;
};

[[noreturn]] void oracleBroken(const std::string &ascii)
{
    std::fprintf(stderr, "oracle: MPFR does not read its own normalised text \"%s\"\n",
                 ascii.c_str());
    std::abort();
}

Expected expect(std::u16string_view text, char16_t separator)
{
    const std::optional<Spelled> spelled = spell(text, separator);
    if (!spelled)
        return {};
    const char *ascii = spelled->ascii.c_str();
    const long double zero = spelled->negative ? -0.0L : 0.0L;

    long double value = 0;
    bool roundedAwayFromZero = false;
    {
        const ExtendedRange range;
        Mpfr rounded(LDBL_MANT_DIG);
        char *end = nullptr;
        int ternary = mpfr_strtofr(rounded.x, ascii, &end, 10, MPFR_RNDN);
        if (end != ascii + spelled->ascii.size())
            oracleBroken(spelled->ascii);
        ternary = mpfr_subnormalize(rounded.x, ternary, MPFR_RNDN);
        if (mpfr_inf_p(rounded.x))
            return {};
        value = mpfr_get_ld(rounded.x, MPFR_RNDN);
        // The ternary value tells on which side of the rounded value the exact one lies.
        roundedAwayFromZero = spelled->negative ? ternary < 0 : ternary > 0;
    }
    if (std::fabs(value) < LDBL_MIN)
        return {true, zero};
    if (std::fabs(value) != LDBL_MIN || !roundedAwayFromZero)
        return {true, value};

    // Below LDBL_MIN, yet rounding up to it at subnormal precision. The part of that band that
    // rounds up to LDBL_MIN even at the full 64 bits reads as LDBL_MIN; the rest, down to half
    // a subnormal step below, reads as zero.
    Mpfr unbounded(LDBL_MANT_DIG);
    mpfr_strtofr(unbounded.x, ascii, nullptr, 10, MPFR_RNDN);
    mpfr_abs(unbounded.x, unbounded.x, MPFR_RNDN);
    const bool fullPrecisionReachesMin = mpfr_cmp_ui_2exp(unbounded.x, 1, LDBL_MIN_EXP - 1) == 0;
    return {true, fullPrecisionReachesMin ? value : zero};
}

// ---------------------------------------------------------------------------------------------
// Judging.

[[noreturn]] void finding(std::u16string_view text, char16_t separator, const char *decoding,
                          const char *what)
{
    std::fprintf(stderr, "\nFINDING (%s, separator '%c'): %s\n  text: \"%s\"\n", decoding,
                 char(separator), what, printable(text).c_str());
    std::abort();
}

bool sameValue(long double a, long double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

std::string describe(const char *label, long double value)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%s %.21Lg (%La)", label, value, value);
    return buffer;
}

void checkStored(std::u16string_view text, char16_t separator, const char *decoding,
                 long double value)
{
    Mpfr exact(LDBL_MANT_DIG);
    mpfr_set_ld(exact.x, value, MPFR_RNDN);
    const double expected = mpfr_get_d(exact.x, MPFR_RNDN);
    try {
        const double stored = storeDouble(value);
        if (std::isinf(expected))
            finding(text, separator, decoding,
                    (describe("stored as a double although beyond its range:", value)).c_str());
        if (!(stored == expected && std::signbit(stored) == std::signbit(expected)))
            finding(text, separator, decoding,
                    (describe("stored as the wrong double; value", value)
                     + describe(", stored", stored) + describe(", expected", expected))
                        .c_str());
    } catch (const EOverflow &) {
        if (!std::isinf(expected))
            finding(text, separator, decoding,
                    describe("EOverflow for a value that fits a double:", value).c_str());
    }
}

void check(std::u16string_view text, char16_t separator, const char *decoding)
{
    bool accepted = false;
    long double got = 0;
    try {
        got = strToFloat(text, separator);
        accepted = true;
    } catch (const EConvertError &) {
    }

    const Expected expected = expect(text, separator);
    if (accepted != expected.accepted)
        finding(text, separator, decoding,
                accepted ? describe("accepted, should be refused; read as", got).c_str()
                         : "refused, should be accepted");
    if (!accepted)
        return;

    if (!sameValue(got, expected.value))
        finding(text, separator, decoding,
                (describe("read as", got) + describe(", expected", expected.value)).c_str());

    checkStored(text, separator, decoding, got);
}

void checkBoth(std::u16string_view text, const char *decoding)
{
    check(text, u'.', decoding);
    check(text, u',', decoding);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkBoth(decodeUtf8(data, size), "UTF-8");
    checkBoth(rawUtf16(data, size), "UTF-16");
    return 0;
}
