#include "host.h"

#include <QCoreApplication>
#include <QWidget>

// How a desktop, Linux's or Windows', hosts the program; a page in a browser has host_wasm.cpp
// in this file's place.

QString programFilePath()
{
    return QCoreApplication::applicationFilePath();
}

void mainFormShowing(const QWidget &) { }

bool typedByKeypadDecimalKey(const QString &)
{
    return false;
}

void programEnding() { }

double pictureDevicePixelRatio(const QWidget &widget)
{
    return widget.devicePixelRatioF();
}
