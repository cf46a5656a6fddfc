// Texts in findings: what cannot be printed as it is, and the quoting characters, as \uXXXX.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

inline std::string printable(std::u16string_view text)
{
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7f && c != u'\\' && c != u'"') {
            out += char(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(c));
            out += buffer;
        }
    }
    return out;
}
