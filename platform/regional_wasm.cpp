#include "regional.h"

#include <QLocale>

#include <emscripten/val.h>

// The browser's language is read as the page starts; a page that the user reloads after
// changing it reads it anew.
RegionalSettings::RegionalSettings()
{
    read();
}

char16_t RegionalSettings::systemSeparator()
{
    // The language the browser asks pages in, as its user set it: a Czech browser gives the
    // comma. Asked directly rather than through QLocale::system(), which a page's Qt builds
    // from the same answer only in some versions.
    const emscripten::val language = emscripten::val::global("navigator")["language"];
    if (!language.isString())
        return u'.';
    const QString point =
        QLocale(QString::fromStdString(language.as<std::string>())).decimalPoint();
    return point.isEmpty() ? u'.' : point.front().unicode();
}
