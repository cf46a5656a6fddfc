// A large paste into the measured value: from Ctrl+V until the box has been drawn again, and
// then a "VYPOČTI" click until the result box has been drawn, for a first line of 0.1, 1, 10
// and 100 MB (leading zeros before 25). Longer than the box takes, a paste is refused with a
// message, which is closed as soon as it shows. Prints one line a size, in milliseconds.
//   bench_paste [-platform xcb|offscreen]
#include "Unit1.h"
#include "application.h"
#include "program_fixture.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    program::start();
    program::choose(QStringLiteral("Typ A"), QStringLiteral("2x55"),
                    QStringLiteral("Od boku kladky"));
    TEdit *box = Form1->edVzdalenost;
    box->setFocus();

    // Closes the message a refused paste shows, once it is on the screen.
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *message = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            message->button(QMessageBox::Ok)->click();
    });
    closer.start();

    std::printf("%-10s %12s %12s %s\n", "first line", "paste ms", "calculate ms", "taken");
    for (const qsizetype size :
         {qsizetype(100'000) - 1, qsizetype(1) << 20, qsizetype(10) << 20, qsizetype(100) << 20}) {
        box->clear();
        QGuiApplication::clipboard()->setText(QString(size - 2, u'0') + QStringLiteral("25"));
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        box->repaint();
        const double paste = double(timer.nsecsElapsed()) / 1e6;

        timer.restart();
        program::press(Form1->Button2);
        Form1->edMaxNatoceni->repaint();
        const double calculate = double(timer.nsecsElapsed()) / 1e6;
        std::printf("%7.1f MB %12.1f %12.1f %s\n", double(size) / (1 << 20), paste, calculate,
                    box->text().size() == size ? "yes" : "refused");
    }
    program::stop();
    return 0;
}
