#include "regional.h"

#include <QLocale>

// The numeric locale (LC_ALL, then LC_NUMERIC, then LANG), read once: desktops apply a change
// at the next login, not to running programs.
RegionalSettings::RegionalSettings()
{
    read();
}

char16_t RegionalSettings::systemSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? u'.' : point.front().unicode();
}
