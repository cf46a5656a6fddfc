#include "host.h"

#include <QCoreApplication>
#include <QWidget>

#ifndef NATOCENI_OWN_HOST
// How a desktop, Linux's or Windows', hosts the program.

QString programFilePath()
{
    return QCoreApplication::applicationFilePath();
}

void mainFormShowing(QWidget &) { }

bool typedByKeypadDecimalKey(const QString &)
{
    return false;
}

void formShowing(const QWidget &) { }

void programEnding() { }

double pictureDevicePixelRatio(const QWidget &widget)
{
    return widget.devicePixelRatioF();
}
#endif
