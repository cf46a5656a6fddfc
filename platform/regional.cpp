#include "regional.h"

#include "sysutils.h"

namespace {

char16_t separator = u'.';

} // namespace

void RegionalSettings::read()
{
    separator = systemSeparator();
}

char16_t decimalSeparator()
{
    return separator;
}

long double regionalStrToFloat(const QString &text)
{
    return strToFloat(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                          std::size_t(text.size())),
                      separator);
}

QString regionalFloatToStr(double value)
{
    return QString::fromStdU16String(floatToStr(value, separator));
}
