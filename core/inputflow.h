// The order in which the main window's inputs are filled in, and what text the measured value
// takes in: the same for every face of the program, which reads its controls, asks here and
// shows the answer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The controls that the flow makes usable one after the other; the type group, "Zadej znovu",
// "Konec" and the result boxes are usable from the start. Once usable, a control stays so.
struct Usable
{
    bool sizeGroup = false; // rgKladka
    bool typePicture = false; // "Zobrazení typu"
    bool modeGroup = false; // rgMereni
    bool measuredValue = false; // edVzdalenost
    bool modePicture = false; // "Způsob měření"
    bool calculate = false; // "VYPOČTI"

    bool operator==(const Usable &) const = default;
};

enum class Group { Type, Size, Mode };

// What is usable once an item of `group` has been chosen, `before` being what was: choosing a
// type makes the size group and the type's picture usable, a size the measuring modes, a mode
// the measured value, the mode's picture and "VYPOČTI". Choosing again changes nothing more.
Usable afterChoosing(Group group, Usable before);

// The picture windows that "Zobrazení typu" and "Způsob měření" open: the type's picture for
// "Typ A" or else for "Typ B"; the mode's for "Od osy vodítek" or else for "Od boku kladky".
enum class Picture { TypeA, TypeB, FromRailAxis, FromSheaveSide };
Picture typePicture(std::u16string_view type);
Picture modePicture(std::u16string_view mode);

// Text that arrives in the measured value from elsewhere (pasted, dropped, the X11 selection,
// an input method's line) brings only what stands before its first line break: a spreadsheet
// cell or a line of a document arrives with one.
bool isLineBreak(char16_t c);
std::u16string_view firstLine(std::u16string_view text);

// A measured value is a few dozen characters at most; this leaves room for any way of writing
// one, leading zeros too, and keeps the box drawing and answering at once.
inline constexpr std::size_t maxArrivingLength = 100'000;

// Whether a line arriving in place of `selected` of the box's `length` characters leaves the
// text within maxArrivingLength. A line that does not fit is refused whole, with
// tooLongMessage, and the box stays as it was.
bool fitsInBox(std::size_t length, std::size_t selected, std::size_t line);

// The message for a refused line, given maxArrivingLength as the user's locale writes numbers.
std::u16string tooLongMessage(std::u16string_view limit);
