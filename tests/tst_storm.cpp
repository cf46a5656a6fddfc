// A storm of random user input on the running main window: clicks anywhere, keys, typed and
// pasted texts of every kind, "VYPOČTI", "Zadej znovu" and the picture buttons. After every
// step the window must be in a state the program allows, and every calculation must show the
// results of an oracle of the test's own: the sheave table and the swivel geometry written out
// again here, sharing no code with the program. Only the reading of the measured text is the
// program's own conversion, which tst_numconv and the fuzzers check against theirs.
// Reproducible: the seed (NATOCENI_STORM_SEED) is printed on failure; NATOCENI_STORM_STEPS
// sets the length.
#include "modal_guard.h"
#include "program_fixture.h"
#include "regional.h"
#include "sysutils.h"
#include "testmain.h"

#include <QSet>

#include <cmath>
#include <numbers>
#include <random>

using namespace Qt::StringLiterals;

using namespace program;

namespace {

// An unset or unreadable variable quietly gives the fallback. A 0 is a valid number, so it is used
// as it stands.
std::uint64_t envNumber(const char *name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// These must match the texts in the result boxes letter for letter, as whole texts are compared.
const QString anyAngle = QStringLiteral("LIBOVOLNÝ ÚHEL");
const QString noSwivel = QStringLiteral("NELZE NATÁČET");

// Number-like and junk texts, as typed, pasted and mistyped on a site.
class TextGenerator
{
public:
    // Holds a reference to the storm's own engine, which must outlive it. Texts and actions draw
    // from one sequence, so one more draw anywhere changes everything that follows for the same
    // seed.
    explicit TextGenerator(std::mt19937_64 &random)
        : m_random(random)
    {
    }

    QString next()
    {
        // pick(9) gives 0 to 8, so the default branch is chosen as often as each numbered case.
        switch (pick(9)) {
        case 0:
            return number(QChar(decimalSeparator()));
        case 1:
            // The separator that the regional settings do not use, as when a point is typed where
            // a comma is expected.
            return number(decimalSeparator() == u'.' ? u',' : u'.');
        case 2:
            return pad(number(QChar(decimalSeparator())));
        case 3:
            // From 0 to 19 spaces, so now and then the text is empty.
            return QString(int(pick(20)), u' ');
        case 4:
            return junk(int(pick(12)));
        case 5:
            return u"1e"_s + QString::number(300 + pick(5000)); // beyond double or extended
        case 6:
            return number(QChar(decimalSeparator())) + junk(1);
        case 7:
            // From 1000 to 20999 copies of one digit; a long run of zeros is still a small number,
            // while other digits go beyond double.
            return QString(int(1000 + pick(20000)), QChar(u'0' + int(pick(10))));
        default:
            // Ordinary measurements, from −30 to 169.99 with up to three decimals, which give the
            // calculation clearances on both sides of its limits.
            return QString::number(double(pick(20000)) / 100 - 30, 'f', int(pick(4)))
                .replace(u'.', QChar(decimalSeparator()));
        }
    }

private:
    // n must not be 0. The remainder slightly favours small values, which does not matter here,
    // and depends on nothing but the engine's output.
    std::uint64_t pick(std::uint64_t n) { return m_random() % n; }

    // Between none and max digits, leading zeros included.
    QString digits(int max)
    {
        QString s;
        for (int i = int(pick(std::uint64_t(max) + 1)); i > 0; --i)
            s += QChar(u'0' + int(pick(10)));
        return s;
    }

    // Each part may be missing or empty, so besides "-12,5e+3" this also yields a lone sign, a
    // lone separator, an exponent without digits, or nothing.
    QString number(QChar separator)
    {
        QString s;
        if (pick(3) == 0)
            s += pick(2) ? u'-' : u'+';
        s += digits(4);
        if (pick(2))
            s += separator + digits(3);
        if (pick(5) == 0) {
            s += pick(2) ? u'e' : u'E';
            if (pick(2))
                s += pick(2) ? u'-' : u'+';
            s += digits(3);
        }
        return s;
    }

    // Up to two copies of one space character on either side, chosen separately; two of the four
    // kinds lie outside ASCII.
    QString pad(const QString &s)
    {
        static const QChar spaces[] = {u' ', u'\t', QChar(0x00a0), QChar(0x2009)};
        return QString(int(pick(3)), spaces[pick(4)]) + s + QString(int(pick(3)), spaces[pick(4)]);
    }

    QString junk(int length)
    {
        // Each piece is one UTF-16 unit. The two surrogates can therefore come out alone or in the
        // wrong order, and a null character can stand in the middle of a text.
        static const char16_t pieces[] = {
            u'a',  u'x',   u'e',   u'E',   u'-',   u'+',   u'.',   u',', u' ', u'\t', u'\n',
            u'\0', 0x0663, 0xff15, 0x00b0, 0x010d, 0xd800, 0xdc00, 0x7f, 0x1b, u'5',  u'0'};
        QString s;
        for (int i = 0; i < length; ++i)
            s += QChar(pieces[pick(std::size(pieces))]);
        return s;
    }

    std::mt19937_64 &m_random;
};

// What a step can change in the window, taken before and after it so that the two can be compared.
struct Snapshot
{
    QString measured, maximum, perStandard;
    QSet<QString> enabled;
};

// These are object names, and snapshot() uses what it finds without a check, so each must exist in
// Form1. The list must also cover every name in expectedEnabled(), or the sets could not be equal.
const char *const controlNames[] = {"rgTyp",   "rgKladka", "rgMereni",      "edVzdalenost",
                                    "Button1", "Button2",  "edMaxNatoceni", "edDoporuceneNatoceni",
                                    "Button4", "Button3",  "Button5"};

Snapshot snapshot()
{
    Snapshot s{Form1->edVzdalenost->text(),
               Form1->edMaxNatoceni->text(),
               Form1->edDoporuceneNatoceni->text(),
               {}};
    for (const char *name : controlNames) {
        if (Form1->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled())
            s.enabled.insert(QString::fromLatin1(name));
    }
    return s;
}

// What may be operated once these choices have been made, as the guided order says.
QSet<QString> expectedEnabled()
{
    QSet<QString> e{u"rgTyp"_s, u"Button1"_s, u"Button4"_s, u"edMaxNatoceni"_s,
                    u"edDoporuceneNatoceni"_s};
    // Each choice unlocks its own controls. With just a type chosen, rgKladka and Button3 join the
    // five that are always enabled, making seven.
    if (Form1->rgTyp->itemIndex() >= 0)
        e += {u"rgKladka"_s, u"Button3"_s};
    if (Form1->rgKladka->itemIndex() >= 0)
        e += {u"rgMereni"_s};
    if (Form1->rgMereni->itemIndex() >= 0)
        e += {u"edVzdalenost"_s, u"Button5"_s, u"Button2"_s};
    return e;
}

bool isAllowedResult(const QString &text)
{
    if (text.isEmpty() || text == anyAngle || text == noSwivel)
        return true;
    try {
        // An angle reads back as a whole number of hundredths in [0, 90).
        const long long n = std::llround(regionalStrToFloat(text) * 100);
        // Formatting the number again rejects other spellings of the same value: "12.50" reads as
        // 1250 hundredths but is written "12.5". Rounding absorbs the small error of multiplying
        // by 100.
        return n >= 0 && n < 9000 && regionalFloatToStr(double(n) / 100) == text;
    } catch (const EConvertError &) {
        return false;
    }
}

// The sheave dimensions, written out independently of the window's code.
double widthOf(const QString &type)
{
    return type == u"Typ A" ? 120 : 157;
}

double lengthOf(const QString &type, const QString &size)
{
    // The first length of each pair is for "Typ A", the second for the other type.
    static const QHash<QString, std::pair<double, double>> lengths{{u"2x55"_s, {191, 215}},
                                                                   {u"3x55"_s, {246, 276}},
                                                                   {u"3x65"_s, {276, 300}},
                                                                   {u"4x65"_s, {341, 365}},
                                                                   {u"5x65"_s, {406, 430}}};
    const auto [a, other] = lengths.value(size);
    return type == u"Typ A" ? a : other;
}

// An angle in whole hundredths of a degree as the user reads it: "16.76", "0.05", "45".
QString hundredthsText(long long n)
{
    // n must not be negative. 1650 gives "16", then 5, and stops, as no hundredths are left:
    // "16.5". 5 gives "0", then 0 and 5: "0.05".
    QString text = QString::number(n / 100);
    if (n % 100 != 0) {
        text += QChar(decimalSeparator()) + QString::number(n % 100 / 10);
        if (n % 10 != 0)
            text += QString::number(n % 10);
    }
    return text;
}

// The texts a result box may show for clearance c. Seen from above, the S × L unit turns about
// its centre until a corner, h = √((L/2)² + (S/2)²) from the centre, reaches the wall at
// w = S/2 + c: by arcsin(w / h) − arctan(S / L), cut to hundredths of a degree. Where that
// lies within a ten-millionth of a whole hundredth, rounding may take the program to either.
QSet<QString> expectedResults(double S, double L, double c)
{
    // Written as a negation so that a value that is not a number ends here too.
    if (!(c > 0))
        return {noSwivel};
    const double h = std::hypot(L / 2, S / 2);
    const long double wall = S / 2.0L + c;
    // Has to be settled before the arcsine, which has no value for a ratio above 1. When wall
    // equals h the corner just touches, and an angle is still worked out.
    if (wall > h)
        return {anyAngle};
    // For "Typ A", 2x55 and clearance 25: S = 120, L = 191, h is about 112.78 and wall is 85. The
    // turn is then a little over 16.76 degrees, and the text "16.76".
    const long double turn = std::asin(wall / h) - std::atan(static_cast<long double>(S) / L);
    const long double hundredths = turn * 18000 / std::numbers::pi_v<long double>;
    QSet<QString> allowed;
    // Usually both margins give the same text and the set holds one. At 1677.00000001 hundredths
    // they give 1676 and 1677, and both are allowed.
    for (const long double margin : {-1e-7L, 1e-7L})
        allowed.insert(hundredthsText(static_cast<long long>(std::floor(hundredths + margin))));
    return allowed;
}

} // namespace

class TestStorm : public QObject
{
    Q_OBJECT

private slots:
    void init() { start(); }
    void cleanup() { stop(); }
    void storm();
};

void TestStorm::storm()
{
    const std::uint64_t seed = envNumber("NATOCENI_STORM_SEED", 20261220);
    const std::uint64_t steps = envNumber("NATOCENI_STORM_STEPS", 12000);
    qInfo("storm: seed %llu, %llu steps", static_cast<unsigned long long>(seed),
          static_cast<unsigned long long>(steps));
    std::mt19937_64 random(seed);
    TextGenerator texts(random);
    auto pick = [&random](std::uint64_t n) { return random() % n; };

    int calculations = 0;
    // Counted on the button's own signal: a handler that fails ends the Click signal early.
    QObject::connect(Form1->Button2, &QAbstractButton::clicked,
                     [&calculations] { ++calculations; });
    // Stays for the whole storm, so that a window or message opened by any step is recorded and
    // closed and the loop can go on.
    ModalGuard guard;
    const QRect konec = Form1->Button4->geometry();
    // Centres of the buttons that matter, used as positions in the window, as are the bounds of
    // Button4 above.
    const QPoint buttons[] = {
        Form1->Button2->geometry().center(), Form1->Button1->geometry().center(),
        Form1->Button3->geometry().center(), Form1->Button5->geometry().center()};
    static const Qt::Key keys[] = {
        Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Tab,
        Qt::Key_Backtab,   Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space,
        Qt::Key_Backspace, Qt::Key_Home,   Qt::Key_5,     Qt::Key_E,      Qt::Key_Minus,
        Qt::Key_Comma,     Qt::Key_Period};
    // The outcomes met so far. They are checked at the end, so that a storm that misses whole
    // branches cannot pass unnoticed.
    QSet<QString> reached;

    for (std::uint64_t step = 0; step < steps; ++step) {
        const Snapshot before = snapshot();
        const int calculationsBefore = calculations;
        QString action;

        // Of eight equal chances, two go to clicks anywhere, two to keys, one to a new text and
        // three to the buttons, so that calculations come often.
        switch (pick(8)) {
        case 0:
        case 1: {
            QPoint at(int(pick(649)), int(pick(617)));
            // Button4 would end the program, so a click that falls on it goes to one of the other
            // buttons instead.
            if (konec.contains(at))
                at = buttons[pick(std::size(buttons))];
            action = QStringLiteral("click at %1,%2").arg(at.x()).arg(at.y());
            QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, at);
            break;
        }
        case 2:
        case 3: {
            const Qt::Key key = keys[pick(std::size(keys))];
            const bool pressesKonec =
                QApplication::focusWidget() == Form1->Button4
                && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
            // Nothing is sent in this case, but the checks after the switch still run on the
            // unchanged window.
            if (pressesKonec)
                break;
            action =
                QStringLiteral("key %1 on %2")
                    .arg(int(key))
                    .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                     : u"-"_s);
            // Sent to the window rather than to a widget, so that it reaches whatever has the
            // focus. Backtab comes with Shift, as on a keyboard.
            QTest::keyClick(Form1->windowHandle(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        }
        case 4: {
            // Setting the text from code would work even on a disabled field, which a user could
            // not do.
            if (!Form1->edVzdalenost->isEnabled())
                break;
            const QString text = texts.next();
            action = QStringLiteral("text of %1 characters").arg(text.size());
            // Only printable ASCII is sent key by key; a text with anything else is set in one go.
            const bool typeable = std::all_of(text.begin(), text.end(), [](QChar c) {
                return c.unicode() >= 0x20 && c.unicode() < 0x7f;
            });
            if (typeable && text.size() < 12 && pick(2)) {
                Form1->edVzdalenost->setFocus();
                Form1->edVzdalenost->clear();
                QTest::keyClicks(Form1->edVzdalenost, text);
            } else {
                Form1->edVzdalenost->setText(text); // pasted
            }
            break;
        }
        default: {
            const QPoint at = buttons[pick(std::size(buttons))];
            action = QStringLiteral("button at %1,%2").arg(at.x()).arg(at.y());
            QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, at);
        }
        }

        const Snapshot after = snapshot();
        const auto where = [&] {
            return QStringLiteral(" (seed %1, step %2: %3)").arg(seed).arg(step).arg(action);
        };
        QVERIFY2(QApplication::activeModalWidget() == nullptr, qPrintable(where()));
        QVERIFY2(after.enabled == expectedEnabled(), qPrintable(where()));
        // Within a storm a control that has been enabled must stay so, whatever is pressed,
        // Button1 included.
        QVERIFY2(after.enabled.contains(before.enabled), qPrintable(where()));
        QVERIFY2(isAllowedResult(after.maximum), qPrintable(after.maximum + where()));
        QVERIFY2(isAllowedResult(after.perStandard), qPrintable(after.perStandard + where()));

        // Without a calculation only picture windows may have opened, so a message box in this
        // branch is a failure.
        if (calculations == calculationsBefore) {
            for (const ModalSeen &m : guard.seen) {
                QVERIFY2(m.className.startsWith(u"TForm"), qPrintable(m.className + where()));
                reached.insert(m.className);
            }
            // Otherwise these windows would be counted among the messages of the next calculation.
            guard.seen.clear();
            continue;
        }
        reached.insert(u"calculation"_s);
        QVERIFY2(calculations == calculationsBefore + 1, qPrintable(where()));
        // Takes the list and empties it in one step, ready for the next one.
        const QList<ModalSeen> seen = std::exchange(guard.seen, {});
        long double value = 0;
        bool converts = true;
        try {
            // The text from before the step is read, since the program clears the field when it is
            // not a number.
            value = regionalStrToFloat(before.measured);
        } catch (const EConvertError &) {
            converts = false;
        }
        const QString type = Form1->rgTyp->selectedText();
        const double S = widthOf(type);
        const double L = lengthOf(type, Form1->rgKladka->selectedText());
        const bool fromAxis = Form1->rgMereni->selectedText() == u"Od osy vodítek";
        // Measured from the axis, half the width is taken off: with "Typ A", 85 leaves a clearance
        // of 85 − 60 = 25.
        const long double clearance = fromAxis ? value - S / 2.0L : value;
        // Where long double is wider than double, a text such as 1e400 converts and becomes
        // infinite only when narrowed.
        const bool overflows = converts && std::isinf(static_cast<double>(clearance));

        if (!converts) {
            reached.insert(u"not a number"_s);
            QVERIFY2(seen.size() == 1 && seen[0].text == u"Musí být zadáno číslo",
                     qPrintable(where()));
            // A text that is no number is cleared from the field, while an overflow leaves it
            // there; in both cases the old results stay.
            QVERIFY2(after.measured.isEmpty(), qPrintable(where()));
            QVERIFY2(after.maximum == before.maximum && after.perStandard == before.perStandard,
                     qPrintable(where()));
        } else if (overflows) {
            reached.insert(u"overflow"_s);
            QVERIFY2(seen.size() == 1 && seen[0].text == u"Floating point overflow."
                         && seen[0].icon == QMessageBox::Critical,
                     qPrintable(where()));
            QVERIFY2(after.measured == before.measured, qPrintable(where()));
            QVERIFY2(after.maximum == before.maximum && after.perStandard == before.perStandard,
                     qPrintable(where()));
        } else {
            reached.insert(u"result"_s);
            const double V = static_cast<double>(clearance);
            QVERIFY2(seen.isEmpty(), qPrintable(where()));
            QVERIFY2(expectedResults(S, L, V).contains(after.maximum),
                     qPrintable(after.maximum + where()));
            // The second box is worked out with 20 less clearance: 25 counts as 5, and anything up
            // to 20 must show that no swivel is possible.
            QVERIFY2(expectedResults(S, L, V - 20).contains(after.perStandard),
                     qPrintable(after.perStandard + where()));
            QVERIFY2(after.measured == before.measured, qPrintable(where()));
        }
        if (after.maximum == anyAngle || after.perStandard == anyAngle)
            reached.insert(u"any angle"_s);
    }

    // Adds only the mode chosen when the storm ends. It appears in the printed list but is not
    // among the outcomes required below.
    for (const QString &mode : {u"Od osy vodítek"_s, u"Od boku kladky"_s}) {
        if (Form1->rgMereni->selectedText() == mode)
            reached.insert(mode);
    }
    qInfo("storm reached: %s", qPrintable(QStringList(reached.values()).join(u", ")));
    // Every one of these must have come up at least once, so a run cut very short by
    // NATOCENI_STORM_STEPS can fail here although each step passed.
    for (const QString &outcome : {u"result"_s, u"not a number"_s, u"overflow"_s, u"any angle"_s,
                                   u"TForm2"_s, u"TForm3"_s, u"TForm6"_s, u"TForm7"_s})
        QVERIFY2(reached.contains(outcome), qPrintable(u"never reached: "_s + outcome));
}

NATOCENI_TEST_MAIN(TestStorm)
#include "tst_storm.moc"
