#include "dialogs.h"

#include "application.h"
#include "tform.h"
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

void showBox(QMessageBox::Icon icon, const QString &text)
{
    // No parent widget, so that it blocks every window; owned by the main form, so that the
    // window manager keeps the two together.
    TMessageBox box(icon, Application->title(), text, QMessageBox::Ok);
    setOwner(&box, Application->mainForm());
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

void showMessage(const QString &text)
{
    showBox(QMessageBox::NoIcon, text);
}

void showErrorMessage(const QString &text)
{
    showBox(QMessageBox::Critical, text);
}
