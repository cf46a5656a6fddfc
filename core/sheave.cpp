/*
 * Item texts are matched exactly, so an unknown or empty selection gives 0 rather than an error;
 * the functions share no state, and wallClearance relies on its caller for the matching width.
 */
#include "sheave.h"

#include "sysutils.h"

double sheaveWidth(std::u16string_view type)
{
    if (type == u"Typ A")
        return 120;
    if (type == u"Typ B")
        return 157;
    return 0;
}

double sheaveLength(std::u16string_view type, std::u16string_view size)
{
    struct Row
    {
        std::u16string_view size;
        double typeA;
        double other;
    };
    static constexpr Row rows[] = {
        {u"2x55", 191, 215}, {u"3x55", 246, 276}, {u"3x65", 276, 300},
        {u"4x65", 341, 365}, {u"5x65", 406, 430},
    };
    const bool typeA = type == u"Typ A";
    double length = 0;
    for (const Row &row : rows) {
        if (size == row.size)
            length = typeA ? row.typeA : row.other;
    }
    return length;
}

double wallClearance(std::u16string_view mode, std::u16string_view measured, char16_t separator,
                     double width)
{
    // The 2.0L keeps the subtraction at extended precision until storeDouble rounds it: 100 with
    // width 157 gives 21.5. A small measurement gives a negative clearance.
    if (mode == u"Od osy vodítek")
        return storeDouble(strToFloat(measured, separator) - width / 2.0L);
    if (mode == u"Od boku kladky")
        return storeDouble(strToFloat(measured, separator));
    return 0;
}
