// The floor the program is compared with: the least a Qt Widgets program shows, a window of the
// main window's size with one push button, built with the program's compiler flags.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.setFixedSize(649, 617);
    QPushButton button(QStringLiteral("Konec"), &window);
    // Where the program's own "Konec" is, so that both windows take a click in the same place.
    button.setGeometry(566, 536, 50, 40);
    QObject::connect(&button, &QPushButton::clicked, &app, &QApplication::quit);
    window.show();
    return app.exec();
}
