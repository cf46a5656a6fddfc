#include "fonts.h"

#include <QFontDatabase>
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

// The faces come in the program's resources, cut to the characters it shows; Qt learns of
// them as the first font is asked for, once the application object has started its platform.
bool addCarriedFaces()
{
    for (const char *face :
         {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSerif-Regular.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
    return true;
}

} // namespace

QFont withInstalledFaces(QFont font)
{
    static const bool added = addCarriedFaces();
    Q_UNUSED(added);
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
