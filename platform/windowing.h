// Where the program's top-level windows go and who owns them.
#pragma once

#include <QSize>

#include <functional>

class QRect;
class QWidget;

// The part of the window's screen that windows may take, panels left out.
QRect availableArea(const QWidget *window);

// Centres the window's client area on its screen. Call before the window first shows: the
// window manager adds its frame around a client area placed this way.
void centreOnScreen(QWidget *window);

// Makes the window belong to `owner`: the window manager keeps it with its owner (stacked
// above it, minimised with it, no task-bar entry of its own).
void setOwner(QWidget *window, const QWidget *owner);

// Once the window manager has mapped the window and its frame is known: where the window does
// not fit on its screen, calls `fit`, where given, with the largest client size whose frame
// fits the available area, then moves the window so that its frame's top and left edges are
// inside the area and, where it fits across or down, its right or bottom edge too, with the
// close box.
void keepReachableOnceMapped(QWidget *window, std::function<void(QSize)> fit = {});
