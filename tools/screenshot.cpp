// Renders the program's windows into PNG files for the documentation: the main window after a
// worked example, then each picture window. Run it on the offscreen platform in the C locale
// (tools/screenshot does), so the pictures do not depend on the desktop or on regional settings.
//   natoceni_screenshot OUTPUT_DIR

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "application.h"
#include "createforms.h"

#include <QDir>
#include <QPixmap>
#include <QRadioButton>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream err(stderr);

// Picks an item as a user does, so the handlers enable the controls further down the window.
bool choose(TRadioGroup *group, const QString &caption)
{
    const qsizetype index = group->items().indexOf(caption);
    const auto buttons = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    if (index < 0 || index >= buttons.size()) {
        err << "no item \"" << caption << "\" in " << group->objectName() << Qt::endl;
        return false;
    }
    buttons.at(index)->click();
    return group->selectedText() == caption;
}

bool save(QWidget *window, const QDir &dir, const QString &name)
{
    window->show();
    QCoreApplication::processEvents();
    const QString path = dir.filePath(name);
    if (!window->grab().save(path, "PNG")) {
        err << "cannot write " << path << Qt::endl;
        return false;
    }
    QTextStream(stdout) << path << Qt::endl;
    window->hide();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    if (argc != 2) {
        err << "usage: " << argv[0] << " OUTPUT_DIR" << Qt::endl;
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        err << "cannot create " << dir.path() << Qt::endl;
        return 1;
    }

    createForms();
    Form1->show();
    QCoreApplication::processEvents();

    // The worked example of the documentation.
    if (!choose(Form1->rgTyp, QStringLiteral("Typ A"))
        || !choose(Form1->rgKladka, QStringLiteral("2x55"))
        || !choose(Form1->rgMereni, QStringLiteral("Od boku kladky")))
        return 1;
    Form1->edVzdalenost->setText(QStringLiteral("25"));
    Form1->Button2->click();
    const QString measured = Form1->edMaxNatoceni->text();
    const QString standard = Form1->edDoporuceneNatoceni->text();
    QTextStream(stdout) << "Typ A, 2x55, Od boku kladky, 25: vypočtené " << measured
                        << ", dle normy " << standard << Qt::endl;
    // A picture of a wrong answer would be worse than none.
    if (measured != QStringLiteral("16.76") || standard != QStringLiteral("3.05")) {
        err << "unexpected results; expected 16.76 and 3.05 (is the C locale in effect?)"
            << Qt::endl;
        return 1;
    }

    const bool ok = save(Form1, dir, QStringLiteral("main.png"))
                    && save(Form2, dir, QStringLiteral("typ-a.png"))
                    && save(Form3, dir, QStringLiteral("typ-b.png"))
                    && save(Form6, dir, QStringLiteral("od-osy-voditek.png"))
                    && save(Form7, dir, QStringLiteral("od-boku-kladky.png"));
    return ok ? 0 : 1;
}
