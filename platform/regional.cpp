/*
 * Converts numbers with the separator of the settings object that last ran read(), shared through
 * one pointer; without one, a point.
 */
#include "regional.h"

#include "sysutils.h"

namespace {

const RegionalSettings *current = nullptr;

} // namespace

void RegionalSettings::read()
{
    m_separator = systemSeparator();
    current = this;
}

RegionalSettings::~RegionalSettings()
{
    // An instance must not unregister another one that has read the settings since.
    if (current == this)
        current = nullptr;
}

char16_t decimalSeparator()
{
    return current ? current->decimalSeparator() : u'.';
}

long double regionalStrToFloat(const QString &text)
{
    return strToFloat(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                          std::size_t(text.size())),
                      decimalSeparator());
}

QString regionalFloatToStr(double value)
{
    return QString::fromStdU16String(floatToStr(value, decimalSeparator()));
}
