// The user's regional number format: texts typed or shown use its decimal separator.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QString>

#include <memory>

// Reads the user's regional settings when made, and again whenever the system announces that
// the user changed them while the program runs. The application object holds the one instance,
// which decimalSeparator() answers from while it lives.
class RegionalSettings
{
public:
    RegionalSettings();
    ~RegionalSettings();
    RegionalSettings(const RegionalSettings &) = delete;
    RegionalSettings &operator=(const RegionalSettings &) = delete;

    char16_t decimalSeparator() const { return m_separator; }

private:
    // Takes the separator from the system's settings.
    void read();
    // The decimal separator of the system's settings; a point where none can be read.
    static char16_t systemSeparator();

    char16_t m_separator = u'.';
    // Where the system announces a change of the settings to the program's windows, what takes
    // the announcement; none elsewhere.
    std::unique_ptr<QAbstractNativeEventFilter> m_watch;
};

// The decimal separator of the application's regional settings; a point without them.
char16_t decimalSeparator();

// strToFloat and floatToStr (sysutils.h) with the regional decimal separator, on Qt's text.
long double regionalStrToFloat(const QString &text);
QString regionalFloatToStr(double value);
