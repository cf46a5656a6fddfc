// Fonts as the forms define them: a family and a character height in pixels.
#pragma once

#include <QFont>

// The font with its character height set, in the faces installed for the families it names
// (withInstalledFaces).
QFont withHeight(QFont font, int pixels);

// The forms name the families they were designed with; where the system lacks them (Linux),
// the font names the installed faces with the same metrics in their place.
QFont withInstalledFaces(QFont font);

// The face and size a window and its controls have unless their form says otherwise.
QFont defaultFont();

class QWidget;

// The character height in pixels of the widget's font, and the widget's font set to another
// height: what the forms call a font's height.
int fontHeight(const QWidget &widget);
void setFontHeight(QWidget &widget, int pixels);
