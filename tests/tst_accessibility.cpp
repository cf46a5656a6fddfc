// What a screen reader finds in the windows: every control named in Czech as a sighted user
// would name it, with its role and state.
#include "Unit6.h"
#include "program_fixture.h"
#include "testmain.h"

#include <QAccessible>

using namespace Qt::StringLiterals;

using namespace program;

namespace {

// Qt keeps the interface in its own cache and owns it, so callers read through the pointer and
// never delete it.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

// The data-driven test checks single controls by object name; the others walk child interfaces to
// check items, states and completeness.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so a radio item clicked in one test is
    // not still checked in the next.
    void init() { start(); }
    void cleanup() { stop(); }

    void namesAndRoles_data();
    void namesAndRoles();
    void radioItemsNamedAndChecked();
    void everyControlIsReachable();
    void pictureWindows();
};

void TestAccessibility::namesAndRoles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");

    // The object name doubles as the row's tag, so a failure report names the control. The role
    // travels as an int, and namesAndRoles() converts the interface's role the same way before
    // comparing.
    auto row = [](const char *control, const QString &name, QAccessible::Role role) {
        QTest::newRow(control) << QString::fromLatin1(control) << name << int(role);
    };
    row("rgTyp", u"Typ kladky"_s, QAccessible::Grouping);
    row("rgKladka", u"Výběr kladky"_s, QAccessible::Grouping);
    row("rgMereni", u"Měření vzdálenosti"_s, QAccessible::Grouping);
    row("edVzdalenost", u"Naměřená hodnota"_s, QAccessible::EditableText);
    row("edMaxNatoceni", u"Vypočtené maximální natočení [°]"_s, QAccessible::EditableText);
    row("edDoporuceneNatoceni", u"Maximální natočení dle normy [°]"_s, QAccessible::EditableText);
    row("Button1", u"Zadej znovu"_s, QAccessible::Button);
    row("Button2", u"VYPOČTI"_s, QAccessible::Button);
    row("Button3", u"Zobrazení typu"_s, QAccessible::Button);
    row("Button4", u"Konec"_s, QAccessible::Button);
    row("Button5", u"Způsob měření"_s, QAccessible::Button);
    // A label and the control it describes share one name: this one with rgTyp, Label6 with
    // edVzdalenost.
    row("Label1", u"Typ kladky"_s, QAccessible::StaticText);
    row("Label6", u"Naměřená hodnota"_s, QAccessible::StaticText);
    row("Image1", u"Logo: převáděcí kladka s obloukem natočení"_s, QAccessible::Graphic);
}

void TestAccessibility::namesAndRoles()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);

    // The search goes by object name through all levels below the form, so renaming a control in
    // the form breaks its row here.
    QWidget *w = Form1->findChild<QWidget *>(control);
    QVERIFY(w);
    QAccessibleInterface *iface = accessible(w);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
}

void TestAccessibility::radioItemsNamedAndChecked()
{
    // Index 1 is "Typ B", so the loop below expects item 0 unchecked and item 1 checked.
    clickItem(Form1->rgTyp, 1);
    QAccessibleInterface *group = accessible(Form1->rgTyp);
    QStringList names;
    for (int i = 0; i < group->childCount(); ++i) {
        QAccessibleInterface *item = group->child(i);
        QCOMPARE(bool(item->state().checked), i == 1);
        names << item->text(QAccessible::Name);
    }
    // The exact list also guards the loop: an extra child of the group would add a name and fail
    // here.
    QCOMPARE(names, (QStringList{u"Typ A"_s, u"Typ B"_s}));

    QAccessibleInterface *sizes = accessible(Form1->rgKladka);
    QCOMPARE(sizes->childCount(), 5);
    // Only the type has been clicked so far. That must be enough to open the choice of size, while
    // the measuring mode stays disabled; choose() clicks in the same order.
    QVERIFY(!sizes->state().disabled);
    QVERIFY(accessible(Form1->rgMereni)->state().disabled);
}

void TestAccessibility::everyControlIsReachable()
{
    // Walking down from the window finds every control, each with a name.
    QAccessibleInterface *window = accessible(Form1);
    QCOMPARE(window->text(QAccessible::Name), u"Maximální natočení převáděcí kladky"_s);
    QStringList found;
    // Only direct children are visited. The name is appended before the check so that found.last()
    // tells which child has no name.
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        found << child->object()->objectName();
        QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(found.last()));
    }
    // Further children are allowed; these must be among them.
    for (const char *name :
         {"rgTyp", "rgKladka", "rgMereni", "edVzdalenost", "Button1", "Button2", "edMaxNatoceni",
          "edDoporuceneNatoceni", "Button3", "Button4", "Button5", "Image1", "Label1", "Label2",
          "Label3", "Label4", "Label5", "Label6"})
        QVERIFY2(found.contains(QString::fromLatin1(name)), name);
}

void TestAccessibility::pictureWindows()
{
    // Nothing here opens Form6: its names and roles must be right on the form as created.
    QAccessibleInterface *picture = accessible(Form6->Image1);
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name),
             u"Půdorys: vzdálenost V se měří od osy vodítek ke stěně"_s);
    QCOMPARE(accessible(Form6)->text(QAccessible::Name), u"Od osy vodítek"_s);
}

NATOCENI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
