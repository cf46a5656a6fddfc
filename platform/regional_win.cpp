#include "regional.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <qt_windows.h>

#include <cwchar>
#include <functional>

// The settings of the Region control panel. Windows announces a change to every top-level
// window; Qt keeps the settings it read first, so the separator is read anew from Windows then.

namespace {

struct Watch : QAbstractNativeEventFilter
{
    explicit Watch(std::function<void()> read)
        : read(std::move(read))
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        // Sent once to each top-level window; reading again is cheap.
        if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0
            && std::wcscmp(reinterpret_cast<const wchar_t *>(msg->lParam), L"intl") == 0)
            read();
        return false;
    }

    std::function<void()> read;
};

} // namespace

RegionalSettings::RegionalSettings()
    : m_watch(std::make_unique<Watch>([this] { read(); }))
{
    read();
    QCoreApplication::instance()->installNativeEventFilter(m_watch.get());
}

char16_t RegionalSettings::systemSeparator()
{
    wchar_t point[LOCALE_NAME_MAX_LENGTH] = {};
    const bool read =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, point, LOCALE_NAME_MAX_LENGTH)
        > 1;
    return read ? char16_t(point[0]) : u'.';
}
