// Checks on how a caption is drawn, by the pixels it leaves in a grab of its label.
#pragma once

#include "controls.h"

#include <QImage>
#include <QTest>

// Fails unless the label shows its whole caption: drawn in a label two pixels taller, the
// caption must look the same and leave the extra rows empty.
inline void verifyCaptionDrawnWhole(TLabel *label)
{
    TLabel taller(label->parentWidget());
    taller.setFont(label->font());
    taller.setPalette(label->palette());
    taller.setAlignment(label->alignment());
    taller.setText(label->text());
    taller.setGeometry(label->geometry().adjusted(0, 0, 0, 2));
    taller.show();

    const QImage shown = label->grab().toImage();
    const QImage reference = taller.grab().toImage();
    QCOMPARE(reference.copy(QRect(QPoint(0, 0), shown.size())), shown);
    const QRgb background = reference.pixel(reference.width() - 1, reference.height() - 1);
    for (int y = shown.height(); y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            if (reference.pixel(x, y) != background)
                QFAIL(qPrintable(QStringLiteral("\"%1\" is cut off below row %2")
                                     .arg(label->text())
                                     .arg(shown.height())));
        }
    }
}
