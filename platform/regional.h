// The user's regional number format: texts typed or shown use its decimal separator.
#pragma once

#include <QString>

#include <memory>

// Reads the user's regional settings when made, and again whenever the system announces that
// the user changed them while the program runs. The application object holds the one instance.
class RegionalSettings
{
public:
    RegionalSettings();
    ~RegionalSettings();
    RegionalSettings(const RegionalSettings &) = delete;
    RegionalSettings &operator=(const RegionalSettings &) = delete;

private:
    // Takes the separator from the system's settings.
    static void read();
    // The decimal separator of the system's settings; a point where none can be read.
    static char16_t systemSeparator();

    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

// The decimal separator last read from the user's regional settings; a point before.
char16_t decimalSeparator();

// strToFloat and floatToStr (sysutils.h) with the regional decimal separator, on Qt's text.
long double regionalStrToFloat(const QString &text);
QString regionalFloatToStr(double value);
