/*
 * Shows one ClickWindow and runs Qt's event loop, which by default ends when that window closes.
 */
#include "click_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ClickWindow window;
    window.show();
    return app.exec();
}
