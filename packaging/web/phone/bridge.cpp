// What the phone's page asks of the program's core: plain C functions over UTF-16 text in the
// module's memory, so that the page's script needs no more of emscripten's runtime than the
// memory and these. Each answer is text: the page keeps the state and draws it.

#include "calculation.h"
#include "inputflow.h"
#include "sheave.h"
#include "sysutils.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace {

// The last answer's text, which the page reads through answer() and answerLength().
std::u16string answer;

std::u16string_view text(const char16_t *data, std::size_t length)
{
    return {data, length};
}

Usable usableFrom(int flags)
{
    return {(flags & 1) != 0, (flags & 2) != 0,  (flags & 4) != 0,
            (flags & 8) != 0, (flags & 16) != 0, (flags & 32) != 0};
}

// An error's message, which is UTF-8, as UTF-16.
std::u16string fromUtf8(std::string_view bytes)
{
    std::u16string decoded;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = bytes[i];
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < bytes.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        i += std::size_t(length);
        if (c >= 0x10000) {
            decoded += char16_t(0xD800 + ((c - 0x10000) >> 10));
            decoded += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            decoded += char16_t(c);
        }
    }
    return decoded;
}

int flagsOf(const Usable &usable)
{
    return int(usable.sizeGroup) | int(usable.typePicture) << 1 | int(usable.modeGroup) << 2
           | int(usable.measuredValue) << 3 | int(usable.modePicture) << 4
           | int(usable.calculate) << 5;
}

// The window that shows a picture in the program, by its number: TForm2 "Typ A", TForm3
// "Typ B", TForm6 "Od osy vodítek", TForm7 "Od boku kladky"; the page's pictures are named so.
int pictureWindow(Picture picture)
{
    switch (picture) {
    case Picture::TypeA:
        return 2;
    case Picture::TypeB:
        return 3;
    case Picture::FromRailAxis:
        return 6;
    case Picture::FromSheaveSide:
        break;
    }
    return 7;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char16_t *natoceni_answer()
{
    return answer.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t natoceni_answer_length()
{
    return answer.size();
}

// The usable controls, as flags in the order of Usable's members, after choosing in `group`
// (0 type, 1 size, 2 mode).
EMSCRIPTEN_KEEPALIVE int natoceni_after_choosing(int group, int usable)
{
    return flagsOf(afterChoosing(Group(group), usableFrom(usable)));
}

// The number of the picture window for the selected type, or mode.
EMSCRIPTEN_KEEPALIVE int natoceni_type_picture(const char16_t *type, std::size_t length)
{
    return pictureWindow(typePicture(text(type, length)));
}

EMSCRIPTEN_KEEPALIVE int natoceni_mode_picture(const char16_t *mode, std::size_t length)
{
    return pictureWindow(modePicture(text(mode, length)));
}

// "VYPOČTI" on the selected texts and the measured value. Returns 0 with the two results in
// the answer, "as measured" first, separated by a line break; 1 where the measured value is
// not a number, with the message in the answer; 2 where the calculation failed otherwise, with
// the error's message as the error display shows it.
EMSCRIPTEN_KEEPALIVE int natoceni_calculate(const char16_t *type, std::size_t typeLength,
                                            const char16_t *size, std::size_t sizeLength,
                                            const char16_t *mode, std::size_t modeLength,
                                            const char16_t *measured, std::size_t measuredLength,
                                            char16_t separator)
{
    const std::u16string_view t = text(type, typeLength), s = text(size, sizeLength),
                              m = text(mode, modeLength), v = text(measured, measuredLength);
    try {
        const Calculation result =
            calculate([&] { return sheaveWidth(t); }, [&] { return sheaveLength(t, s); },
                      [&] { return wallClearance(m, v, separator, sheaveWidth(t)); }, separator);
        if (result.notANumber) {
            answer = notANumberMessage;
            return 1;
        }
        answer = result.asMeasured + u'\n' + result.perStandard;
        return 0;
    } catch (const std::exception &error) {
        answer = withFullStop(fromUtf8(error.what()));
        return 2;
    }
}

// The first line of an arriving text, in the answer.
EMSCRIPTEN_KEEPALIVE void natoceni_first_line(const char16_t *arriving, std::size_t length)
{
    answer = firstLine(text(arriving, length));
}

// Whether a line of `line` characters fits in place of `selected` of the box's `length`; where
// it does not, the message, given the limit as the page's language writes it, is the answer.
EMSCRIPTEN_KEEPALIVE int natoceni_fits(std::size_t length, std::size_t selected, std::size_t line,
                                       const char16_t *limit, std::size_t limitLength)
{
    if (fitsInBox(length, selected, line))
        return 1;
    answer = tooLongMessage(text(limit, limitLength));
    return 0;
}

EMSCRIPTEN_KEEPALIVE std::size_t natoceni_max_arriving_length()
{
    return maxArrivingLength;
}

} // extern "C"
