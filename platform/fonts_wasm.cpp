#include "fonts.h"

#include <QFontDatabase>

namespace {

// A browser has none of the faces the windows are designed in; the program carries their
// stand-ins in its resources, cut to the characters it shows. Qt learns of them as the first
// font is asked for, once the application object has started its platform.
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
    return withStandIns(font);
}
