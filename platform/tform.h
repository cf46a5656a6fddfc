// A window with a dialog border: fixed size, a close box, no minimise or maximise box, the
// colour of button faces. Closing the main form tells the application (closed()); closing any
// other form hides it for the next showing. A form that does not fit on its screen is made as large
// as the screen leaves room for, and its content scrolls in it.
#pragma once

#include "fonts.h"

#include <QWidget>

class QEventLoop;

class TForm : public QWidget
{
    Q_OBJECT
    // The character height in pixels of the form's font, which its controls inherit.
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)
    // Centred on the screen when it first shows.
    Q_PROPERTY(bool screenCentered READ isScreenCentered WRITE setScreenCentered)

public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    int fontHeight() const { return ::fontHeight(*this); }
    void setFontHeight(int pixels) { ::setFontHeight(*this, pixels); }
    bool isScreenCentered() const { return m_screenCentered; }
    void setScreenCentered(bool centered) { m_screenCentered = centered; }

    // Shows the form modal to the whole application and returns once it is closed, or once it
    // is destroyed. The first showing centres it over the main form; later ones keep it where
    // it was last. Called again while the form is showing modally, it warns and returns at once.
    void ShowModal();

    // The form the others show over and are owned by: the application's main form, which the
    // application names; none once it is destroyed.
    static TForm *mainForm();
    static void setMainForm(TForm *form);

signals:
    // The form was closed, by its close box or as a window is closed from the keyboard.
    void closed();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void placeOverMainForm();
    void scrollWithin(QSize room);

    bool m_screenCentered = false;
    bool m_shownBefore = false;
    QEventLoop *m_modalLoop = nullptr;
};
