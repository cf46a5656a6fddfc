// Where the program's top-level windows go and who owns them.
#pragma once

#include <QMargins>
#include <QSize>

#include <functional>

class QRect;
class QWidget;

// The part of the window's screen that windows may take, panels left out.
QRect availableArea(const QWidget *window);

// Centres the window on its screen, its frame included where the window system makes the frame
// known before the window shows; elsewhere its client area, around which the window manager then
// adds its frame. Call before the window first shows.
void centreOnScreen(QWidget *window);

// The frame the window system will draw around the window's client area, as far as it is known
// before the window first shows; none where it is not.
QMargins frameBeforeShowing(QWidget *window);

// The window's rectangle with its frame, as the window system draws it once the window shows.
QRect outerRect(QWidget *window);

// Makes the window belong to `owner`: the window manager keeps it with its owner (stacked
// above it, minimised with it, no task-bar entry of its own).
void setOwner(QWidget *window, const QWidget *owner);

// Once the window manager has mapped the window and its frame is known: where the window does
// not fit on its screen, calls `fit`, where given, with the largest client size whose frame
// fits the available area, then moves the window so that its frame's top and left edges are
// inside the area and, where it fits across or down, its right or bottom edge too, with the
// close box.
void keepReachableOnceMapped(QWidget *window, std::function<void(QSize)> fit = {});
