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
