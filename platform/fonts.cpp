#include "fonts.h"

#include <QStringList>
#include <QWidget>

namespace {

// The stand-ins are named directly, rather than through QFont::insertSubstitution, which has
// the system search for the family that is not there first (fontconfig for its fallbacks),
// once for every font.
struct StandIn
{
    QLatin1StringView designed;
    QLatin1StringView standIn;
};
constexpr StandIn standIns[] = {
    {QLatin1StringView("MS Sans Serif"), QLatin1StringView("Liberation Sans")},
    {QLatin1StringView("Times New Roman"), QLatin1StringView("Liberation Serif")},
};

} // namespace

QFont withStandIns(QFont font)
{
    QStringList families = font.families();
    for (QString &family : families) {
        for (const StandIn &s : standIns) {
            if (family == s.designed)
                family = s.standIn;
        }
    }
    font.setFamilies(families);
    return font;
}

QFont withHeight(QFont font, int pixels)
{
    font = withInstalledFaces(font);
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
