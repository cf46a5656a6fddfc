#include "fonts.h"

#include <QStringList>
#include <QWidget>

namespace {

#ifndef Q_OS_WIN
// Windows has the faces the windows are designed in. Elsewhere their metric-compatible
// stand-ins are named directly, rather than through QFont::insertSubstitution, which spares
// fontconfig a search for the fallbacks of a family that is not there, once for every font.
struct StandIn
{
    QLatin1StringView designed;
    QLatin1StringView installed;
};
constexpr StandIn standIns[] = {
    {QLatin1StringView("MS Sans Serif"), QLatin1StringView("Liberation Sans")},
    {QLatin1StringView("Times New Roman"), QLatin1StringView("Liberation Serif")},
};
#endif

} // namespace

QFont withHeight(QFont font, int pixels)
{
#ifndef Q_OS_WIN
    QStringList families = font.families();
    for (QString &family : families) {
        for (const StandIn &s : standIns) {
            if (family == s.designed)
                family = s.installed;
        }
    }
    font.setFamilies(families);
#endif
    font.setPixelSize(pixels);
    return font;
}

QFont defaultFont()
{
    return withHeight(QFont(QStringLiteral("MS Sans Serif")), 11);
}

int fontHeight(const QWidget &widget)
{
    return widget.font().pixelSize();
}

void setFontHeight(QWidget &widget, int pixels)
{
    widget.setFont(withHeight(widget.font(), pixels));
}
