// Tests that run under a given locale say so loudly when the locale is not there, instead of
// passing under the C locale without having tested anything.
#pragma once

#include <QByteArray>
#include <QTest>

#include <clocale>

#ifdef Q_OS_WIN
#include <QLocale>

// Windows has no C library locales of these names; its regional settings, which Wine takes
// from LC_ALL, stand for them: fails the calling test unless they are the named locale's.
inline void requireProcessLocale()
{
    const QByteArray wanted = qgetenv("LC_ALL");
    const QByteArray name = wanted.left(wanted.indexOf('.'));
    if (name.isEmpty() || name == "C")
        return;
    QVERIFY2(QLocale::system().name().toLatin1() == name,
             qPrintable(QStringLiteral("the regional settings are %1, not %2")
                            .arg(QLocale::system().name(), QString::fromLatin1(name))));
}
#else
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
#endif
