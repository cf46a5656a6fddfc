#include "controls.h"

#include "fonts.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{
    // Outside a dialog an auto-default button answers Enter when it has the focus, and only then.
    setAutoDefault(true);
    connect(this, &QAbstractButton::clicked, this, [this] { callGuarded([this] { emit Click(this); }); });
}

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // The style's own rounded, shaded frame costs most of the time it takes to draw an edit
    // box, which the result boxes pay on every calculation; a plain bevel costs next to none.
    setFrame(false);
    setTextMargins(2, 2, 2, 2);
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
}

int TLabel::fontHeight() const
{
    return font().pixelSize();
}

void TLabel::setFontHeight(int pixels)
{
    setFont(withHeight(font(), pixels));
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
        const int needed = fontMetrics().horizontalAdvance(text());
        if (needed > width()) {
            QRect r = geometry();
            if (alignment() & Qt::AlignRight)
                r.setLeft(r.right() + 1 - needed);
            else
                r.setWidth(needed);
            setGeometry(r);
        }
    }
    return QLabel::event(event);
}

void TImage::setPicture(const QString &resourcePath)
{
    m_picture = resourcePath;
    m_pixmap = QPixmap();
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull() && !m_picture.isEmpty())
        m_pixmap.load(m_picture);
    if (m_pixmap.isNull())
        return;

    const qreal ratio = devicePixelRatioF();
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
