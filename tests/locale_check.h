// Tests that run under a given locale say so loudly when the locale is not there, instead of
// passing under the C locale without having tested anything.
#pragma once

#include <QByteArray>
#include <QTest>

#include <clocale>

// Fails the calling test unless the C library took the locale named by LC_ALL.
inline void requireProcessLocale()
{
    const QByteArray wanted = qgetenv("LC_ALL");
    if (wanted.isEmpty())
        return;
    const char *actual = std::setlocale(LC_ALL, "");
    QVERIFY2(
        actual && wanted == actual,
        qPrintable(QStringLiteral("locale %1 is not installed (tools/install-deps generates it)")
                       .arg(QString::fromLatin1(wanted))));
}
