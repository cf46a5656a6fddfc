// Modal message boxes, captioned with the application title and centred on the screen. Enter,
// Esc, the OK button and the close box close them.
#pragma once

#include <QString>

// A message with no icon.
void showMessage(const QString &text);

// An error, with the error icon.
void showErrorMessage(const QString &text);
