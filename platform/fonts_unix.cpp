#include "fonts.h"

#include <QStringList>

namespace {

// The stand-ins are named directly, rather than through QFont::insertSubstitution, which spares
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

} // namespace

QFont withInstalledFaces(QFont font)
{
    QStringList families = font.families();
    for (QString &family : families) {
        for (const StandIn &s : standIns) {
            if (family == s.designed)
                family = s.installed;
        }
    }
    font.setFamilies(families);
    return font;
}
