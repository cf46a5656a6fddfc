// How a measured value gets into its box other than by typing it: the numeric keypad, pasting
// in every way a desktop offers, very long texts; and the box's context menu, which Qt draws in
// the user's language. Runs with a point and with a comma as the regional separator.
#include "locale_check.h"
#include "modal_guard.h"
#include "program_fixture.h"
#include "regional.h"
#include "testmain.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>

#ifdef Q_OS_WIN
#include <QAbstractEventDispatcher>

#include <qt_windows.h>
#endif

using namespace Qt::StringLiterals;
using namespace program;

namespace {

// The texts of a menu's items as a user reads them: without the accelerator's "&" and the
// shortcut after the tab.
QStringList itemTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0).remove(u'&');
    }
    return texts;
}

// Opens the box's context menu as a right click does.
QMenu *openContextMenu(QLineEdit *box)
{
    const QPoint at = box->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu && QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

// The menu's item whose caption, in the user's language, starts so.
QAction *menuItem(const QMenu *menu, const QString &czech, const QString &english)
{
    const QString caption = QLocale().language() == QLocale::Czech ? czech : english;
    for (QAction *action : menu->actions()) {
        if (action->text().remove(u'&').startsWith(caption))
            return action;
    }
    return nullptr;
}

void drop(QLineEdit *box, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPointF at = QPointF(box->rect().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(box, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(box, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(box, &dropped);
}

// Brings text into the box the way a user does: from the clipboard with a key or the context
// menu's "Paste" item, dropped on it, or committed by an input method, as a dictation or a
// handwriting panel commits a line it ends with a line break.
void arrive(QLineEdit *box, const QString &way, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    if (way == u"input method") {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    } else if (way == u"Ctrl+V") {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == u"context menu") {
        QMenu *menu = openContextMenu(box);
        QVERIFY(menu);
        QAction *paste = menuItem(menu, u"Vložit"_s, u"Paste"_s);
        QVERIFY(paste);
        // Down to the item with the arrow keys, which pass over the disabled ones, then Enter.
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != paste; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction(), paste);
        QTest::keyClick(menu, Qt::Key_Return);
    } else {
        drop(box, text);
    }
}

} // namespace

class TestInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { requireProcessLocale(); }
    void init();
    void cleanup() { stop(); }

    void keypadDecimalKey_data();
    void keypadDecimalKey();
    void arrivingTextKeepsItsFirstLine_data();
    void arrivingTextKeepsItsFirstLine();
    void arrivingTextIsOneUndoStep_data();
    void arrivingTextIsOneUndoStep();
    void arrivingTextAfterTyping_data();
    void arrivingTextAfterTyping();
    void aKeyTypesNoLineBreak_data();
    void aKeyTypesNoLineBreak();
    void longTextIsNeverCut_data();
    void longTextIsNeverCut();
    void pasteOverASelectionNearTheLimit_data();
    void pasteOverASelectionNearTheLimit();
    void contextMenuInTheUserLanguage();
    void closedContextMenuGoes();
#ifdef Q_OS_WIN
    void regionalSettingsReadAgainWhenWindowsAnnouncesThem();
#endif
};

void TestInput::init()
{
    start();
    choose(u"Typ A"_s, u"2x55"_s, u"Od boku kladky"_s);
    Form1->edVzdalenost->setFocus();
}

void TestInput::keypadDecimalKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<Qt::KeyboardModifiers>("held"); // held while the decimal key is pressed
    QTest::addColumn<QString>("typed");

    const QString separator = QChar(decimalSeparator());
    const QString decimal = u"20"_s + separator + u"01"_s;
    QTest::newRow("keypad point") << int(Qt::Key_Period) << true << Qt::KeyboardModifiers()
                                  << decimal;
    QTest::newRow("keypad comma") << int(Qt::Key_Comma) << true << Qt::KeyboardModifiers()
                                  << decimal;
    // With NumLock off, Shift makes the key type its character.
    QTest::newRow("Shift+keypad point")
        << int(Qt::Key_Period) << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << decimal;
    QTest::newRow("Shift+keypad comma")
        << int(Qt::Key_Comma) << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << decimal;
    // AltGr, which Windows reports as Ctrl+Alt, chooses what a key types, as on a Czech layout.
    QTest::newRow("AltGr+keypad comma")
        << int(Qt::Key_Comma) << true
        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << decimal;
    QTest::newRow("AltGr+Shift+keypad point")
        << int(Qt::Key_Period) << true
        << (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << decimal;
    // A shortcut, which the box has none of: it types nothing.
    QTest::newRow("Ctrl+keypad point")
        << int(Qt::Key_Period) << true << Qt::KeyboardModifiers(Qt::ControlModifier) << u"2001"_s;
    QTest::newRow("Ctrl+Shift+keypad comma")
        << int(Qt::Key_Comma) << true << (Qt::ControlModifier | Qt::ShiftModifier) << u"2001"_s;
    QTest::newRow("Alt+keypad comma")
        << int(Qt::Key_Comma) << true << Qt::KeyboardModifiers(Qt::AltModifier) << u"2001"_s;
    QTest::newRow("Meta+keypad point")
        << int(Qt::Key_Period) << true << Qt::KeyboardModifiers(Qt::MetaModifier) << u"2001"_s;
    // The main keyboard types what its key shows.
    QTest::newRow("main point") << int(Qt::Key_Period) << false << Qt::KeyboardModifiers()
                                << u"20.01"_s;
    QTest::newRow("main comma") << int(Qt::Key_Comma) << false << Qt::KeyboardModifiers()
                                << u"20,01"_s;
}

void TestInput::keypadDecimalKey()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(Qt::KeyboardModifiers, held);
    QFETCH(QString, typed);

    const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(Form1->edVzdalenost, Qt::Key_2, modifiers);
    QTest::keyClick(Form1->edVzdalenost, Qt::Key_0, modifiers);
    QTest::keyClick(Form1->edVzdalenost, Qt::Key(key), modifiers | held);
    QTest::keyClick(Form1->edVzdalenost, Qt::Key_0, modifiers);
    QTest::keyClick(Form1->edVzdalenost, Qt::Key_1, modifiers);
    QCOMPARE(Form1->edVzdalenost->text(), typed);
    if (keypad && typed != u"2001") {
        press(Form1->Button2);
        QCOMPARE(Form1->edMaxNatoceni->text(), regional(u"13.04"_s));
        QCOMPARE(Form1->edDoporuceneNatoceni->text(), u"0"_s);
    }
}

void TestInput::arrivingTextKeepsItsFirstLine_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    for (const QString &way :
         {u"Ctrl+V"_s, u"Shift+Insert"_s, u"context menu"_s, u"drop"_s, u"input method"_s}) {
        QTest::addRow("%s, spreadsheet cell", qPrintable(way)) << way << u"25\n"_s << u"25"_s;
        QTest::addRow("%s, CR LF", qPrintable(way)) << way << u"10\r\n"_s << u"10"_s;
        QTest::addRow("%s, one line", qPrintable(way)) << way << u"12"_s << u"12"_s;
    }
    QTest::newRow("CR alone") << u"Ctrl+V"_s << u"7\r8"_s << u"7"_s;
    QTest::newRow("two lines") << u"Ctrl+V"_s << u"30\n40\n"_s << u"30"_s;
    QTest::newRow("line separator") << u"Ctrl+V"_s << u"5\u20286"_s << u"5"_s;
    QTest::newRow("paragraph separator") << u"Ctrl+V"_s << u"6\u20297"_s << u"6"_s;
    QTest::newRow("empty first line") << u"Ctrl+V"_s << u"\n25"_s << u""_s;
}

void TestInput::arrivingTextKeepsItsFirstLine()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    TEdit *box = Form1->edVzdalenost;
    arrive(box, way, text);
    QCOMPARE(box->text(), shown);

    // What arrives goes in where the caret is, in front of what the box already holds.
    box->setText(u"9"_s);
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), shown + u"9"_s);
}

void TestInput::arrivingTextIsOneUndoStep_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // Pasted and committed text takes the place of the selection; dropped text goes in where it
    // lands, here behind what the box holds.
    for (const QString &way :
         {u"Ctrl+V"_s, u"Shift+Insert"_s, u"context menu"_s, u"drop"_s, u"input method"_s}) {
        const QString shown = way == u"drop" ? u"1225"_s : u"25"_s;
        QTest::addRow("%s, spreadsheet cell", qPrintable(way)) << way << u"25\n"_s << shown;
        QTest::addRow("%s, CR LF", qPrintable(way)) << way << u"25\r\n"_s << shown;
        // An input method's commit without a line break is typing, and undone with it.
        if (way != u"input method")
            QTest::addRow("%s, one line", qPrintable(way)) << way << u"25"_s << shown;
    }
}

void TestInput::arrivingTextIsOneUndoStep()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    TEdit *box = Form1->edVzdalenost;
    QTest::keyClicks(box, u"12"_s);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_2);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    arrive(box, way, text);
    QCOMPARE(box->text(), shown);
    // Typing after it is a step of its own.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_0);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), shown);

    QMenu *menu = openContextMenu(box);
    QVERIFY(menu);
    QAction *undo = menuItem(menu, u"Zpět"_s, u"Undo"_s);
    QVERIFY(undo);
    QVERIFY(undo->isEnabled());
    menu->close();

    // Back to what the box held, then each earlier step in turn.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), u"12"_s);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), u"1"_s);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), u"12"_s);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());

    for (int i = 0; i < 3; ++i)
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->text(), u"12"_s);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box->text(), shown);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->text(), shown + u"0"_s);
}

void TestInput::arrivingTextAfterTyping_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("undone"); // the box after each Ctrl+Z

    for (const QString &way :
         {u"Ctrl+V"_s, u"Shift+Insert"_s, u"context menu"_s, u"drop"_s, u"input method"_s}) {
        // The caret at the end of what was typed, where a drop on the box's middle lands too.
        QTest::addRow("%s, after typing", qPrintable(way))
            << way << u"1"_s << false << u"25\n"_s << u"125"_s << QStringList{u"1"_s, u""_s};
        // A cell whose first line is empty takes the place of the selection, as one with a
        // number does; a drop goes in beside a selection, never in its place.
        if (way != u"drop")
            QTest::addRow("%s, empty first line over a selection", qPrintable(way))
                << way << u"12"_s << true << u"\n25"_s << u""_s << QStringList{u"12"_s, u""_s};
    }
}

void TestInput::arrivingTextAfterTyping()
{
    QFETCH(QString, way);
    QFETCH(QString, typed);
    QFETCH(bool, selectAll);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QStringList, undone);

    TEdit *box = Form1->edVzdalenost;
    QTest::keyClicks(box, typed);
    if (selectAll)
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    arrive(box, way, text);
    QCOMPARE(box->text(), shown);
    for (const QString &before : undone) {
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), before);
    }
}

void TestInput::aKeyTypesNoLineBreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("line separator") << u"\u2028"_s;
    QTest::newRow("paragraph separator") << u"\u2029"_s;
}

void TestInput::aKeyTypesNoLineBreak()
{
    QFETCH(QString, text);

    // A layout may put a line break on a key; the box, a single line, takes nothing from it
    // and keeps what it can undo.
    TEdit *box = Form1->edVzdalenost;
    QTest::keyClicks(box, u"12"_s);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
    QCOMPARE(box->text(), u"12"_s);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
}

void TestInput::longTextIsNeverCut_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("taken");

    // As long as a pasted value may be, as the user is told.
    const int most = 100'000;
    for (const QString &way : {u"Ctrl+V"_s, u"drop"_s, u"input method"_s}) {
        QTest::addRow("%s, as long as a value may be", qPrintable(way)) << way << most << true;
        QTest::addRow("%s, one character longer", qPrintable(way)) << way << most + 1 << false;
        QTest::addRow("%s, 100 MB", qPrintable(way)) << way << 100 << false;
    }
}

void TestInput::longTextIsNeverCut()
{
    QFETCH(QString, way);
    QFETCH(int, length);
    QFETCH(bool, taken);

    // Leading zeros before 25, after the 7 typed first: `length` long together. Cut at any
    // length, it would read 0.
    const qsizetype size = length == 100 ? qsizetype(100) << 20 : length;
    const QString text = QString(size - 3, u'0') + u"25"_s;
    TEdit *box = Form1->edVzdalenost;
    QTest::keyClicks(box, u"7"_s);
    ModalGuard guard;
    arrive(box, way, text);
    if (taken) {
        QCOMPARE(guard.seen.size(), 0);
        QCOMPARE(box->text().size(), size);
        box->setText(text);
        press(Form1->Button2);
        QCOMPARE(Form1->edMaxNatoceni->text(), regional(u"16.76"_s));
        QCOMPARE(Form1->edDoporuceneNatoceni->text(), regional(u"3.05"_s));
    } else {
        // Refused whole, with a word why; what was typed stays, and stays undoable.
        QCOMPARE(guard.seen.size(), 1);
        // The limit grouped in threes, as the user's regional settings write numbers.
        const QString limit =
            QLocale().language() == QLocale::Czech ? u"100\u00a0000"_s : u"100,000"_s;
        QCOMPARE(guard.seen[0].text, u"Vkládaný text je příliš dlouhý (víc než "_s + limit
                                         + u" znaků), hodnota zůstala beze změny"_s);
        QCOMPARE(box->text(), u"7"_s);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QString());
    }
}

void TestInput::pasteOverASelectionNearTheLimit_data()
{
    QTest::addColumn<QString>("way");
    for (const QString &way : {u"Ctrl+V"_s, u"context menu"_s, u"input method"_s})
        QTest::newRow(qPrintable(way)) << way;
}

void TestInput::pasteOverASelectionNearTheLimit()
{
    QFETCH(QString, way);

    // A box as full as a value may be, all of it selected: what takes its place counts, not
    // what goes.
    const int most = 100'000;
    TEdit *box = Form1->edVzdalenost;
    box->setText(QString(most - 2, u'0') + u"25"_s);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    ModalGuard guard;
    arrive(box, way, u"40"_s);
    QCOMPARE(guard.seen.size(), 0);
    QCOMPARE(box->text(), u"40"_s);
}

void TestInput::contextMenuInTheUserLanguage()
{
    const bool czech = QLocale().language() == QLocale::Czech;
    QMenu *menu = openContextMenu(Form1->edVzdalenost);
    QVERIFY(menu);
    const QStringList texts = itemTexts(menu);
    menu->close();
    if (czech)
        QVERIFY2(texts.contains(u"Kopírovat"_s),
                 qPrintable(u"Qt's Czech translation (qtbase_cs.qm, package "
                            "qt6-translations-l10n) was not loaded: "_s
                            + texts.join(u", ")));
    else
        QVERIFY2(texts.contains(u"Copy"_s), qPrintable(texts.join(u", ")));
}

void TestInput::closedContextMenuGoes()
{
    // The box owns its menus until it goes itself, at the end of the program: a menu kept
    // after it closes would take more memory at every right click.
    const QPointer<QMenu> menu = openContextMenu(Form1->edVzdalenost);
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(!menu, "the closed menu is still there");
}

#ifdef Q_OS_WIN
// The user picks another decimal symbol in the Region settings while the program runs; Windows
// then announces "intl" to every window and thread of it.
void TestInput::regionalSettingsReadAgainWhenWindowsAnnouncesThem()
{
    wchar_t saved[LOCALE_NAME_MAX_LENGTH] = {};
    QVERIFY(
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, saved, LOCALE_NAME_MAX_LENGTH)
        > 1);
    const wchar_t *other = saved[0] == L',' ? L"." : L",";
    // As the window system hands the announcement on, to every native event filter.
    const auto announce = [] {
        static const wchar_t intl[] = L"intl";
        MSG announcement{};
        announcement.message = WM_SETTINGCHANGE;
        announcement.lParam = LPARAM(intl);
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG",
                                                                &announcement, &result);
    };
    const auto restore = qScopeGuard([&saved, &announce] {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
        announce();
    });
    QVERIFY(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, other));
    announce();

    const QString separator = QString::fromWCharArray(other);
    QCOMPARE(QString(QChar(decimalSeparator())), separator);
    typeMeasured(u"12"_s + separator + u"5"_s);
    press(Form1->Button2);
    QCOMPARE(Form1->edMaxNatoceni->text(), u"7"_s + separator + u"86"_s);
}
#endif

NATOCENI_TEST_MAIN(TestInput)
#include "tst_input.moc"
