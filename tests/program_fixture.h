// Starts the program's windows for one test and drives them as a user does: clicks on radio
// items, typing, pressing buttons.
#pragma once

#include "Unit1.h"
#include "application.h"
#include "createforms.h"
#include "modal_guard.h"
#include "regional.h"

#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace program {

// Creates the windows as start-up does and shows the main window, active. A handler name in a
// form that matches no method fails the test, and so does a picture that cannot be read, or a
// modal window where the test expects none.
inline void start()
{
    StrayModalCatcher::install();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No such (slot|signal)")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("picture .* could not be read")));
    createForms();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

inline void stop()
{
    Application->destroyForms();
}

// A number written with a point, as the user types and reads it: with the regional separator.
inline QString regional(QString text)
{
    return text.replace(u'.', QChar(decimalSeparator()));
}

inline QList<QRadioButton *> items(TRadioGroup *group)
{
    return group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
}

// Clicks an item's row near its right end, away from the dot and the caption.
inline void clickItem(TRadioGroup *group, int index)
{
    QRadioButton *item = items(group).at(index);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(item->width() - 4, item->height() / 2));
}

inline void clickItem(TRadioGroup *group, const QString &caption)
{
    clickItem(group, int(group->items().indexOf(caption)));
}

inline void choose(const QString &type, const QString &size, const QString &mode)
{
    clickItem(Form1->rgTyp, type);
    clickItem(Form1->rgKladka, size);
    clickItem(Form1->rgMereni, mode);
}

inline void typeMeasured(const QString &text)
{
    Form1->edVzdalenost->clear();
    QTest::keyClicks(Form1->edVzdalenost, text);
}

inline void press(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace program
