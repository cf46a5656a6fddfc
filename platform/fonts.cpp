#include "fonts.h"

#include <QWidget>

QFont withHeight(QFont font, int pixels)
{
    font = withInstalledFaces(font);
    font.setPixelSize(pixels);
    return font;
}

QFont defaultFont()
{
    return withHeight(QFont(QStringLiteral("MS Sans Serif")), 11);
}

int fontHeight(const QWidget &widget)
{
    return widget.font().pixelSize();
}

void setFontHeight(QWidget &widget, int pixels)
{
    widget.setFont(withHeight(widget.font(), pixels));
}
