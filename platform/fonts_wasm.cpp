#include "fonts.h"

#include <QStringList>

namespace {

// A browser has none of the faces the windows are designed in; the program carries their
// metric-compatible stand-ins.
struct StandIn
{
    QLatin1StringView designed;
    QLatin1StringView carried;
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
                family = s.carried;
        }
    }
    font.setFamilies(families);
    return font;
}
