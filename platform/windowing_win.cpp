#include "windowing.h"

#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <qt_windows.h>

#include <dwmapi.h>

#include <cmath>

namespace {

// The frame around the window's client area as Windows draws it, in the program's pixels.
// Qt works it out from the window's style, less the shadow that Windows 10 draws around a
// window it can resize: a few pixels too small for a dialog frame, and for one drawn without
// that shadow. Each side is rounded up, and at a scale such as 125 % or 150 % given a pixel
// more: a client area placed at whole program pixels lands on the screen's pixels rounded,
// up to one off.
QMargins drawnFrame(QWidget *window)
{
    // On another of Qt's platforms, such as the tests' offscreen one, a window is no Windows
    // window, and has the frame that platform gives it.
    if (QGuiApplication::platformName() != QLatin1StringView("windows"))
        return window->windowHandle()->frameMargins();
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    RECT outer;
    // The frame as shown, without the shadow, where the desktop composes windows.
    if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer))
        || IsRectEmpty(&outer))
        GetWindowRect(hwnd, &outer);
    RECT client;
    GetClientRect(hwnd, &client);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT *>(&client), 2);
    const qreal ratio = window->windowHandle()->devicePixelRatio();
    const int rounding = ratio == std::floor(ratio) ? 0 : 1;
    const auto side = [=](LONG pixels) { return int(std::ceil(pixels / ratio)) + rounding; };
    return {side(client.left - outer.left), side(client.top - outer.top),
            side(outer.right - client.right), side(outer.bottom - client.bottom)};
}

} // namespace

// Windows works out a window's frame from its style as it makes the window: the caption, the
// borders, the system's metrics at the screen's DPI.
QMargins frameBeforeShowing(QWidget *window)
{
    return drawnFrame(window);
}

QRect outerRect(QWidget *window)
{
    return window->geometry().marginsAdded(drawnFrame(window));
}
