// Message boxes modal to the whole application and centred on the screen. Enter, Esc, the OK
// button and the close box close them. Each belongs to its owner, a form or none: the window
// manager keeps the two together.
#pragma once

#include <QString>

class QWidget;

// A message with no icon.
void showMessage(QWidget *owner, const QString &title, const QString &text);

// An error, with the error icon.
void showErrorMessage(QWidget *owner, const QString &title, const QString &text);
