// The user's regional number format: texts typed or shown use its decimal separator.
#pragma once

#include <QString>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#endif

// Reads the decimal separator of the user's regional settings; a point where none can be read.
// On Linux these are the numeric locale (LC_ALL, then LC_NUMERIC, then LANG), read once at
// start-up: desktops apply a change at the next login, not to running programs. On Windows they
// are the settings of the Region control panel, read again whenever Windows announces a change
// (RegionalSettingsWatch).
void readRegionalSettings();

char16_t decimalSeparator();

// The run-time conversions in the regional format.
long double strToFloat(const QString &text);
QString floatToStr(double value);

#ifdef Q_OS_WIN
// Windows tells every top-level window when the user changes the regional settings; Qt keeps
// the settings it read first, so the separator is read anew from Windows then.
class RegionalSettingsWatch : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};
#endif
