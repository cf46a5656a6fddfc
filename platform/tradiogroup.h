// A framed group of radio items in one column, at most one of them selected. The group calls
// its handler only when the selection changes: a click anywhere on an item's row that is not
// selected yet, or an arrow key, which moves to the previous or next item and wraps around.
// Only the selected item is a tab stop, so a group without a selection is skipped by Tab.
#pragma once

#include "handlers.h"

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QRadioButton;

class TRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)

public:
    using QGroupBox::QGroupBox;

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items);

    // The selected item, or -1 where none has been selected yet.
    int itemIndex() const { return m_itemIndex; }
    // The caption of the selected item; empty where none is selected.
    QString selectedText() const;

    // Selects the item `steps` places on from the selected one, wrapping around. Called by the
    // selected item, the only one that takes keys.
    void step(int steps);

signals:
    void Click(TObject *Sender);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();
    void selected(int index);

    QStringList m_items;
    std::vector<QRadioButton *> m_buttons;
    int m_itemIndex = -1;
};
