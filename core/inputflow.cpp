/*
 * Stateless rules for the form's input: which controls a choice opens, which picture belongs to
 * it, and which part of an arriving text counts and whether it fits.
 */
#include "inputflow.h"

#include <algorithm>

Usable afterChoosing(Group group, Usable before)
{
    // Flags are only added to the copy, so choosing an earlier group again leaves later ones
    // usable.
    Usable after = before;
    switch (group) {
    case Group::Type:
        after.sizeGroup = true;
        after.typePicture = true;
        break;
    case Group::Size:
        after.modeGroup = true;
        break;
    case Group::Mode:
        after.measuredValue = true;
        after.modePicture = true;
        after.calculate = true;
        break;
    }
    return after;
}

Picture typePicture(std::u16string_view type)
{
    return type == u"Typ A" ? Picture::TypeA : Picture::TypeB;
}

Picture modePicture(std::u16string_view mode)
{
    return mode == u"Od osy vodítek" ? Picture::FromRailAxis : Picture::FromSheaveSide;
}

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

std::u16string_view firstLine(std::u16string_view text)
{
    // Without a break find_if returns the end and the whole text stays; a leading break gives an
    // empty line.
    return text.substr(
        0, std::size_t(std::find_if(text.begin(), text.end(), isLineBreak) - text.begin()));
}

bool fitsInBox(std::size_t length, std::size_t selected, std::size_t line)
{
    // The arriving line replaces the selection: 10 characters, 4 selected and 3 arriving make 9.
    // The sizes are unsigned, so selected must not exceed length.
    return length - selected + line <= maxArrivingLength;
}

std::u16string tooLongMessage(std::u16string_view limit)
{
    std::u16string message = u"Vkládaný text je příliš dlouhý (víc než ";
    message += limit;
    message += u" znaků), hodnota zůstala beze změny";
    return message;
}
