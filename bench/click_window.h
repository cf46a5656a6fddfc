// The floor for a calculation's answer: one push button where "VYPOČTI" is and a read-only line
// edit where the first result is; a click computes a number and writes it there. Shared by the
// stand-alone reference program and the in-process benchmark, so both compare the same thing.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cmath>
#include <numbers>

class ClickWindow : public QWidget
{
public:
    ClickWindow()
    {
        setWindowTitle(QStringLiteral("click"));
        setFixedSize(649, 617);
        button.setGeometry(320, 320, 297, 70);
        result.setGeometry(470, 456, 145, 21);
        result.setReadOnly(true);
        connect(&button, &QPushButton::clicked, this, [this] {
            // A different text every time: an unchanged text would not be drawn again.
            distance += 1;
            const double degrees =
                std::trunc(std::acos(200 / distance) * 18000 / std::numbers::pi) / 100;
            result.setText(QString::number(degrees, 'f', 2));
        });
    }

    QPushButton button{QStringLiteral("VYPOČTI"), this};
    QLineEdit result{this};

private:
    double distance = 400;
};
