// The simple controls of a form: push buttons, edit boxes, labels and pictures.
#pragma once

#include "fonts.h"
#include "handlers.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <functional>

// A push button. Enter and Space press it when it has the focus; it is never a form's default
// or cancel button, so Enter presses nothing else.
class TButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

signals:
    void Click(TObject *Sender);
};

// A single-line edit box with a sunken two-pixel border, framed inside it while it has the
// focus. Read-only, it can still take the focus, and its text be selected and copied. Text
// that arrives from elsewhere (pasted, the X11 selection, dropped, an input method's line)
// brings only its first line and is one undo step of its own; where pasted or dropped text
// would not fit, it is refused whole with a message and the box stays as it was (core's
// inputflow.h has both rules). The numeric keypad's decimal key types the regional decimal
// separator.
class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool fits(const QString &line) const;
    void insertArriving(const QString &text, bool inPlaceOfSelection = true);
    void asOneUndoStep(const std::function<void()> &insertion);
    void endUndoStep();
};

// A caption drawn from its top edge in its own colour, the window-text colour unless set. It
// grows to show its whole text: wider to the right, or to the left when it is right-aligned,
// and taller downwards where the font's descenders need it.
class TLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(int fontHeight READ fontHeight WRITE setFontHeight)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit TLabel(QWidget *parent = nullptr);

    int fontHeight() const { return ::fontHeight(*this); }
    void setFontHeight(int pixels) { ::setFontHeight(*this, pixels); }
    QColor color() const;
    void setColor(const QColor &color);

protected:
    bool event(QEvent *event) override;
};

class QAccessibleInterface;

// A picture drawn at its own pixel size, whatever the screen's scale: from the top-left corner,
// or centred, cut equally on both sides where it is larger than the control. It is read from
// the resource when it is first drawn; one that cannot be read is warned of once, by its path,
// and the control draws nothing.
class TImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(bool centered READ isCentered WRITE setCentered)

public:
    explicit TImage(QWidget *parent = nullptr);

    QString picture() const { return m_picture; }
    void setPicture(const QString &resourcePath);
    bool isCentered() const { return m_centered; }
    void setCentered(bool centered) { m_centered = centered; }

    // The picture's top-left corner in device pixels of a control that is `area` device pixels
    // wide or high.
    static int offset(int area, int picture) { return (area - picture) / 2; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Screen readers meet a picture as a graphic named after what it shows.
    static QAccessibleInterface *accessible(const QString &className, QObject *object);

    QString m_picture;
    QPixmap m_pixmap;
    bool m_unreadable = false;
    bool m_centered = false;
};
