/*
 * Keeps one decimal separator for the whole process and hands it to the conversions between text
 * and numbers. They read no settings themselves, so until readRegionalSettings has run they use a
 * point.
 */
#include "regional.h"

#include "sysutils.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <cwchar>
#else
#include <QLocale>
#endif

namespace {

char16_t separator = u'.';

} // namespace

#ifdef Q_OS_WIN
void readRegionalSettings()
{
    wchar_t point[LOCALE_NAME_MAX_LENGTH] = {};
    const bool read =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, point, LOCALE_NAME_MAX_LENGTH)
        > 1;
    // The returned count includes the terminating null: 0 is a failure and 1 an empty separator,
    // and both give a point. Of a longer separator only the first unit is kept.
    separator = read ? char16_t(point[0]) : u'.';
}

bool RegionalSettingsWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    // Sent once to each top-level window; reading again is cheap.
    if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0
        && std::wcscmp(reinterpret_cast<const wchar_t *>(msg->lParam), L"intl") == 0)
        readRegionalSettings();
    return false;
}
#else
void readRegionalSettings()
{
    const QString point = QLocale::system().decimalPoint();
    separator = point.isEmpty() ? u'.' : point.front().unicode();
}
#endif

char16_t decimalSeparator()
{
    return separator;
}

long double strToFloat(const QString &text)
{
    // The view borrows the text's UTF-16 units without copying them.
    return strToFloat(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                          std::size_t(text.size())),
                      separator);
}

QString floatToStr(double value)
{
    return QString::fromStdU16String(floatToStr(value, separator));
}
