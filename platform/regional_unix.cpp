#include "regional.h"

#include <QLocale>

// Nothing announces a change to a running program.
struct RegionalSettings::Watch
{ };

RegionalSettings::RegionalSettings()
{
    read();
}

RegionalSettings::~RegionalSettings() = default;

char16_t RegionalSettings::systemSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? u'.' : point.front().unicode();
}
