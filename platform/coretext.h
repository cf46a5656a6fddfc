// Qt's text as the program's pure part (core/) takes it, and back: both hold UTF-16.
#pragma once

#include <QString>

#include <string_view>

// A view of `text`, valid while `text` is.
inline std::u16string_view coreText(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

inline QString qtText(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}
