// Fonts as the forms define them: a family and a character height in pixels.
#pragma once

#include <QFont>

// The font with its character height set, in the faces installed for the families it names
// (withInstalledFaces).
QFont withHeight(QFont font, int pixels);

// The forms name the families they were designed with; where the system lacks them, the font
// names their stand-ins in their place (withStandIns).
QFont withInstalledFaces(QFont font);

// The font with the forms' families replaced by faces with the same metrics: Liberation Sans
// for MS Sans Serif, Liberation Serif for Times New Roman.
QFont withStandIns(QFont font);

// The face and size a window and its controls have unless their form says otherwise.
QFont defaultFont();

class QWidget;

// The character height in pixels of the widget's font, and the widget's font set to another
// height: what the forms call a font's height.
int fontHeight(const QWidget &widget);
void setFontHeight(QWidget &widget, int pixels);
