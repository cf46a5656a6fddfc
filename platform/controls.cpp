#include "controls.h"

#include "appinterface.h"
#include "coretext.h"
#include "dialogs.h"
#include "fonts.h"
#include "host.h"
#include "inputflow.h"
#include "regional.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <limits>

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
    // Outside a dialog an auto-default button answers Enter when it has the focus, and only then.
    setAutoDefault(true);
    connect(this, &QAbstractButton::clicked, this,
            [this] { callGuarded([this] { emit Click(this); }); });
}

namespace {

// A line break arriving in the box would show as a space, and the number conversion would
// reject it.
QString firstLine(const QString &text)
{
    return qtText(::firstLine(coreText(text)));
}

// Pasted, dropped, middle-clicked and committed text is cut to its first line before it goes
// in; a key that types a line break, which some layouts offer, types nothing: the box holds
// one line. Refused here, the change is taken back alone and the undo history stays.
class NoLineBreak : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        const std::u16string_view text = coreText(input);
        return std::any_of(text.begin(), text.end(), isLineBreak) ? Invalid : Acceptable;
    }
};

} // namespace

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // The style's own rounded, shaded frame costs most of the time it takes to draw an edit
    // box, which the result boxes pay on every calculation; a plain bevel costs next to none.
    setFrame(false);
    setTextMargins(2, 2, 2, 2);
    // A long number must never be cut short without a word: that would change its value.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new NoLineBreak(this));
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    // Fitters type measurements on the keypad, whose decimal key sends a point on some
    // layouts and a comma on others.
    if ((event->modifiers() & Qt::KeypadModifier)
        && (event->text() == u"." || event->text() == u",") && !isReadOnly()) {
        // Shift types the key's character with NumLock off, and AltGr, which Windows reports as
        // Ctrl+Alt, is typing too. Ctrl, Alt or the Windows key make it a shortcut, which Qt
        // would type all the same once the keypad's flag is among the modifiers.
        const Qt::KeyboardModifiers held =
            event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (held && held != (Qt::ControlModifier | Qt::AltModifier)) {
            event->ignore();
            return;
        }
        insert(QString(QChar(decimalSeparator())));
        return;
    }
    if (event == QKeySequence::Paste) {
        const bool selection = event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               && QGuiApplication::clipboard()->supportsSelection();
        insertArriving(QGuiApplication::clipboard()->text(selection ? QClipboard::Selection
                                                                    : QClipboard::Clipboard));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // Qt binds its "Paste" item to the slot by name (Qt 6.4) or by pointer (later Qt).
    for (QAction *action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))
            || disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connect(action, &QAction::triggered, this,
                    [this] { insertArriving(QGuiApplication::clipboard()->text()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // The X11 selection goes in where the click put the caret, beside what is selected.
        insertArriving(QGuiApplication::clipboard()->text(QClipboard::Selection), false);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Dictation and handwriting panels commit a line with its line break. A browser hands the
    // box what a key types as an input method's text, what the keypad's decimal key types too.
    const QString line = typedByKeypadDecimalKey(event->commitString())
                             ? QString(QChar(decimalSeparator()))
                             : firstLine(event->commitString());
    if (isReadOnly() || (line == event->commitString() && line.size() <= 1)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A browser hands over what a key types this way, a character at a time, and a paste
    // whole: a longer text is held to the limit of a pasted line. What the input method is
    // still composing stays; the line goes nowhere.
    if (!fits(line)) {
        QInputMethodEvent refused(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&refused);
        event->accept();
        return;
    }
    if (line == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(line, event->replacementStart(), event->replacementLength());
    asOneUndoStep([&] {
        // What is selected goes, as it goes for a pasted line, also when the line is empty.
        if (hasSelectedText())
            del();
        QLineEdit::inputMethodEvent(&cut);
    });
    event->setAccepted(cut.isAccepted());
}

void TEdit::dropEvent(QDropEvent *event)
{
    // Text dragged within the box holds no line break; Qt moves it as one step.
    if (event->source() == this || !event->mimeData()->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData line;
    line.setText(firstLine(event->mimeData()->text()));
    if (!fits(line.text())) {
        event->ignore();
        return;
    }
    QDropEvent cut(event->position(), event->possibleActions(), &line, event->buttons(),
                   event->modifiers());
    endUndoStep();
    QLineEdit::dropEvent(&cut);
    endUndoStep();
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
}

bool TEdit::fits(const QString &line) const
{
    if (fitsInBox(std::size_t(text().size()), std::size_t(selectedText().size()),
                  std::size_t(line.size())))
        return true;
    showMessage(window(), applicationTitle(),
                qtText(tooLongMessage(coreText(QStringLiteral("%L1").arg(maxArrivingLength)))));
    return false;
}

void TEdit::insertArriving(const QString &text, bool inPlaceOfSelection)
{
    if (isReadOnly())
        return;
    if (!inPlaceOfSelection)
        deselect();
    const QString line = firstLine(text);
    if ((line.isEmpty() && !hasSelectedText()) || !fits(line))
        return;
    asOneUndoStep([&] { insert(line); });
}

void TEdit::asOneUndoStep(const std::function<void()> &insertion)
{
    // Replacing a selection starts a step of its own; moving the caret would drop the selection.
    if (!hasSelectedText())
        endUndoStep();
    insertion();
    endUndoStep();
}

void TEdit::endUndoStep()
{
    // The box undoes neighbouring insertions together, typed or pasted, up to where the caret
    // last moved: a move on and back ends the step without changing anything the user sees.
    const int at = cursorPosition();
    const int aside = at > 0 ? at - 1 : at + 1;
    if (aside > text().size())
        return;
    setCursorPosition(aside);
    setCursorPosition(at);
}

void TEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // Two rings of one-pixel lines, shadowed at the top left: filled rectangles are the
    // painter's fastest path.
    QPainter painter(this);
    const QRect r = rect();
    auto line = [&](int x, int y, int w, int h, QPalette::ColorRole role) {
        painter.fillRect(x, y, w, h, palette().color(role));
    };
    line(r.left(), r.top(), r.width() - 1, 1, QPalette::Dark);
    line(r.left(), r.top(), 1, r.height() - 1, QPalette::Dark);
    line(r.left(), r.bottom(), r.width(), 1, QPalette::Light);
    line(r.right(), r.top(), 1, r.height(), QPalette::Light);
    line(r.left() + 1, r.top() + 1, r.width() - 3, 1, QPalette::Shadow);
    line(r.left() + 1, r.top() + 1, 1, r.height() - 3, QPalette::Shadow);
    line(r.left() + 1, r.bottom() - 1, r.width() - 2, 1, QPalette::Midlight);
    line(r.right() - 1, r.top() + 1, 1, r.height() - 2, QPalette::Midlight);
    // A read-only box shows no caret: without this ring a keyboard user could not see that it
    // has the focus.
    if (hasFocus()) {
        const QRect ring = r.adjusted(2, 2, -2, -2);
        line(ring.left(), ring.top(), ring.width(), 1, QPalette::Highlight);
        line(ring.left(), ring.bottom(), ring.width(), 1, QPalette::Highlight);
        line(ring.left(), ring.top(), 1, ring.height(), QPalette::Highlight);
        line(ring.right(), ring.top(), 1, ring.height(), QPalette::Highlight);
    }
}

TLabel::TLabel(QWidget *parent)
    : QLabel(parent)
{
    // A form has the colour of button faces behind it, so a label would otherwise take the
    // button-text colour.
    setForegroundRole(QPalette::WindowText);
    // Drawn from the top, the caption stays where it is when the label grows downwards.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QColor TLabel::color() const
{
    return palette().color(QPalette::WindowText);
}

void TLabel::setColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

bool TLabel::event(QEvent *event)
{
    // Polished once before it first shows, when its font and text are final.
    if (event->type() == QEvent::Polish) {
        QRect r = geometry();
        const int neededWidth = fontMetrics().horizontalAdvance(text());
        if (neededWidth > width()) {
            if (alignment() & Qt::AlignRight)
                r.setLeft(r.right() + 1 - neededWidth);
            else
                r.setWidth(neededWidth);
        }
        // Measured at the screen's own pixel size too: a face hinted to whole pixels, as Qt's
        // FreeType engine does on Windows, rounds its descent there otherwise than here.
        const qreal ratio = devicePixelRatioF();
        QFont onScreen = font();
        onScreen.setPixelSize(qRound(font().pixelSize() * ratio));
        const int neededHeight = int(std::ceil(
            std::max(QFontMetricsF(font()).height(), QFontMetricsF(onScreen).height() / ratio)));
        if (neededHeight > height())
            r.setHeight(neededHeight);
        setGeometry(r);
    }
    return QLabel::event(event);
}

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
    // Screen readers can ask for a picture only once there is one.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&accessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
}

void TImage::setPicture(const QString &resourcePath)
{
    m_picture = resourcePath;
    m_pixmap = QPixmap();
    m_unreadable = false;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull() && !m_picture.isEmpty() && !m_unreadable && !m_pixmap.load(m_picture)) {
        m_unreadable = true;
        qWarning("The picture %s could not be read; nothing is drawn in its place",
                 qUtf8Printable(m_picture));
    }
    if (m_pixmap.isNull())
        return;

    const qreal ratio = pictureDevicePixelRatio(*this);
    m_pixmap.setDevicePixelRatio(ratio);
    QPoint topLeft;
    if (m_centered) {
        const QSize area = (QSizeF(size()) * ratio).toSize();
        topLeft = QPoint(offset(area.width(), m_pixmap.width()),
                         offset(area.height(), m_pixmap.height()));
    }
    QPainter painter(this);
    painter.drawPixmap(QPointF(topLeft) / ratio, m_pixmap);
}

QAccessibleInterface *TImage::accessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TImage") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}
