#include "tradiogroup.h"

#include <QKeyEvent>
#include <QRadioButton>

namespace {

// The layout of the items in the layout's own pixels, which Qt scales with the screen as it
// does every position: the group's caption line, a gap below it, the frame's edge at the
// bottom, and the items' margins to the group's left and right edges.
constexpr int captionHeight = 13;
constexpr int gapBelowCaption = 1;
constexpr int frameBelow = 4;
constexpr int itemLeft = 8;
constexpr int itemRightMargin = 2;

// One row of the group: the whole row, not only the dot and the caption, takes the click.
class TRadioItem : public QRadioButton
{
public:
    TRadioItem(const QString &text, TRadioGroup *group)
        : QRadioButton(text, group)
        , m_group(group)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    void keyPressEvent(QKeyEvent *event) override
    {
        // The style marks the focused item only where the keyboard has moved the focus, which
        // Qt notes for Tab alone.
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down
            || event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            m_group->step(-1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            m_group->step(1);
            break;
        default:
            QRadioButton::keyPressEvent(event);
        }
    }

private:
    TRadioGroup *m_group;
};

} // namespace

void TRadioGroup::setItems(const QStringList &items)
{
    for (QRadioButton *button : m_buttons)
        delete button;
    m_buttons.clear();
    m_items = items;
    m_itemIndex = -1;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new TRadioItem(items[i], this);
        connect(button, &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                selected(i);
        });
        m_buttons.push_back(button);
    }
    arrange();
}

QString TRadioGroup::selectedText() const
{
    return m_itemIndex < 0 ? QString() : m_items[m_itemIndex];
}

void TRadioGroup::step(int steps)
{
    const int count = int(m_buttons.size());
    m_buttons[std::size_t(((m_itemIndex + steps) % count + count) % count)]->click();
}

void TRadioGroup::selected(int index)
{
    // The focus goes with the selection, by mouse as by keyboard.
    if (m_itemIndex >= 0)
        m_buttons[std::size_t(m_itemIndex)]->setFocusPolicy(Qt::NoFocus);
    m_itemIndex = index;
    QRadioButton *button = m_buttons[std::size_t(index)];
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFocus(Qt::OtherFocusReason);
    callGuarded([this] { emit Click(this); });
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrange();
}

void TRadioGroup::arrange()
{
    // The items share the height below the caption line evenly; what is left over is split
    // above and below them.
    const int count = int(m_buttons.size());
    if (count == 0)
        return;
    const int free = height() - captionHeight - gapBelowCaption - frameBelow;
    const int itemHeight = free / count;
    const int top = captionHeight + gapBelowCaption + (free % count) / 2;
    const int itemWidth = width() - itemLeft - itemRightMargin;
    for (int i = 0; i < count; ++i)
        m_buttons[std::size_t(i)]->setGeometry(itemLeft, top + i * itemHeight, itemWidth,
                                               itemHeight);
}
