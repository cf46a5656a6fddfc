#include "dialogs.h"

#include "windowing.h"

#include <QGridLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Room for the caption in the title bar: window managers draw it in a font of their own, up to
// half as wide again as the box's, beside buttons of their own up to some 120 pixels wide.
constexpr int titleFontWidthPercent = 150;
constexpr int titleBarButtonsWidth = 120;

// A message box centred on the screen, as the main window is, whatever window is open.
class TMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        // The box has its final size only once QMessageBox has laid it out here.
        QMessageBox::showEvent(event);
        centreOnScreen(this);
    }
};

void showBox(QWidget *owner, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    TMessageBox box(icon, title, text, QMessageBox::Ok, owner);
    keepReachableOnceMapped(&box);
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    // Wide enough for a window manager to show the whole caption beside its own buttons.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int captionWidth =
            box.fontMetrics().horizontalAdvance(box.windowTitle()) * titleFontWidthPercent / 100
            + titleBarButtonsWidth;
        grid->addItem(new QSpacerItem(captionWidth, 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
}

} // namespace

void showMessage(QWidget *owner, const QString &title, const QString &text)
{
    showBox(owner, QMessageBox::NoIcon, title, text);
}

void showErrorMessage(QWidget *owner, const QString &title, const QString &text)
{
    showBox(owner, QMessageBox::Critical, title, text);
}
