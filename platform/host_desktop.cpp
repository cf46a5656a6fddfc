/*
 * Passes on Qt's own file path and pixel ratio; the other hooks do nothing.
 */
#include "host.h"

#include <QCoreApplication>
#include <QWidget>

QString programFilePath()
{
    return QCoreApplication::applicationFilePath();
}

void mainFormShowing(const QWidget &) { }

void programEnding() { }

double pictureDevicePixelRatio(const QWidget &widget)
{
    return widget.devicePixelRatioF();
}
