#include "dialogs.h"

#include "application.h"

#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace {

void showBox(QMessageBox::Icon icon, const QString &text)
{
    // No parent: the box centres itself on the screen and blocks every window.
    QMessageBox box(icon, Application->title(), text, QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    // Wide enough for a window manager to show the whole caption beside its own buttons.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int captionWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 3 / 2 + 120;
        grid->addItem(new QSpacerItem(captionWidth, 0), grid->rowCount(), 0, 1, grid->columnCount());
    }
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
