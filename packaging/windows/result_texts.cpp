// Writes what the conversion and the swivel geometry make of a fixed stream of inputs, one line
// each, so that two builds of the program (Linux and Windows) can be compared byte for byte:
//   result_texts COUNT OUTPUT_FILE
// Each line: the measured text as typed (escaped), what reading it gives (the error's message,
// or the extended value's bytes and the stored double as shown), and the two result texts for
// one sheave and both clearances. The inputs come from a fixed seed and use nothing whose
// result the C++ library leaves to the implementation, so every build sees the same stream.
#include "swivel.h"
#include "sysutils.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

class Inputs
{
public:
    std::u16string next()
    {
        switch (pick(11)) {
        case 0:
            return pad(number(u','));
        case 1:
            return number(u'.');
        case 2:
            return number(u',') + junk(1 + pick(2));
        case 3:
            return junk(pick(8));
        case 4: // near the ends of the extended and the double range
            return mantissa(u',') + u"e" + sign() + std::u16string(1, u'4')
                   + std::u16string(1, char16_t(u'9' - pick(2))) + digit() + digit();
        case 5:
            return mantissa(u',') + u"e" + sign() + u"30" + digit();
        case 6: // long digit strings, as pasted
            return std::u16string(pick(40), u'0') + digits(20 + pick(200)) + u","
                   + digits(pick(200));
        case 7: // the measured values of a site, with a comma
            return std::u16string(1, char16_t(u'0' + pick(2))) + digit() + digit() + u"," + digit()
                   + digit();
        case 8: // either side of where a magnitude rounds up to the smallest normal extended
            return sign() + u"3,3621031431120935061715478290" + digits(pick(8)) + u"e-4932";
        default:
            return number(u',');
        }
    }

private:
    std::mt19937_64 m_random{20261220};

    std::size_t pick(std::size_t n) { return std::size_t(m_random() % n); }
    std::u16string digit() { return std::u16string(1, char16_t(u'0' + pick(10))); }
    std::u16string sign()
    {
        static const char16_t *const signs[] = {u"", u"+", u"-"};
        return signs[pick(3)];
    }
    std::u16string digits(std::size_t n)
    {
        std::u16string s;
        for (; n > 0; --n)
            s += digit();
        return s;
    }
    std::u16string mantissa(char16_t separator)
    {
        std::u16string s = sign() + digits(pick(5));
        if (pick(2))
            s += separator + digits(pick(25));
        return s;
    }
    std::u16string number(char16_t separator)
    {
        std::u16string s = mantissa(separator);
        if (pick(4) == 0)
            s += std::u16string(1, pick(2) ? u'e' : u'E') + sign() + digits(pick(4));
        return s;
    }
    std::u16string pad(const std::u16string &s)
    {
        return std::u16string(pick(3), u' ') + s + std::u16string(pick(3), u' ');
    }
    std::u16string junk(std::size_t n)
    {
        static const char16_t pieces[] = {u'a',   u'e',   u'E',   u'-',  u'+',  u'.',
                                          u',',   u' ',   u'\t',  u'\n', u'\0', 0x0663,
                                          0xff15, 0x00a0, 0x010d, u'5'};
        std::u16string s;
        for (; n > 0; --n)
            s += pieces[pick(std::size(pieces))];
        return s;
    }
};

std::string escaped(const std::u16string &text)
{
    std::string s;
    char buffer[8];
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7f && c != u'\\') {
            s += char(c);
        } else {
            std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(c));
            s += buffer;
        }
    }
    return s;
}

std::string utf8(const std::u16string &text)
{
    std::string s;
    for (const char16_t c : text)
        s += c < 0x80 ? char(c) : '?';
    return s;
}

std::string swivelText(const SwivelLimit &limit)
{
    switch (limit.kind) {
    case SwivelLimit::AnyAngle:
        return "any";
    case SwivelLimit::NoSwivel:
        return "none";
    case SwivelLimit::Angle:
        break;
    }
    return utf8(floatToStr(double(limit.hundredths) / 100, u','));
}

// Width and length of each sheave: the two types, five sizes each.
constexpr double sheaves[][2] = {{120, 191}, {120, 246}, {120, 276}, {120, 341}, {120, 406},
                                 {157, 215}, {157, 276}, {157, 300}, {157, 365}, {157, 430}};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: result_texts COUNT OUTPUT_FILE\n", stderr);
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    std::FILE *out = std::fopen(argv[2], "wb");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    Inputs inputs;
    std::mt19937_64 choice{7};
    for (long i = 0; i < count; ++i) {
        const std::u16string text = inputs.next();
        const auto &[S, L] = sheaves[choice() % std::size(sheaves)];
        std::string line = escaped(text) + '\t';
        try {
            const long double value = strToFloat(text, u',');
            unsigned char bytes[10];
            std::memcpy(bytes, &value, sizeof bytes);
            char hex[24];
            for (int b = 0; b < 10; ++b)
                std::snprintf(hex + 2 * b, 3, "%02x", bytes[9 - b]);
            line += hex;
            line += '\t';
            const double V = storeDouble(value);
            const double h = halfDiagonal(S, L);
            line += utf8(floatToStr(V, u',')) + '\t' + swivelText(swivelLimit(S, L, h, V)) + '\t'
                    + swivelText(swivelLimit(S, L, h, V - 20));
        } catch (const Exception &e) {
            line += e.what();
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
