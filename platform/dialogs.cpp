#include "dialogs.h"

#include "application.h"

#include <QMessageBox>

namespace {

void showBox(QMessageBox::Icon icon, const QString &text)
{
    // No parent: the box centres itself on the screen and blocks every window.
    QMessageBox box(icon, Application->title(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

void showMessage(const QString &text)
{
    showBox(QMessageBox::NoIcon, text);
}

void showErrorMessage(const QString &text)
{
    showBox(QMessageBox::Critical, text);
}
