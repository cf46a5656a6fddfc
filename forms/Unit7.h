// The picture window "Od boku kladky": how the distance to the wall is measured from the side of
// the sheave unit.
#pragma once

#include "tform.h"
#include "ui_Unit7.h"

class TForm7 : public TForm, public Ui::TForm7
{
    Q_OBJECT

public:
    explicit TForm7(QWidget *parent = nullptr);
};

extern TForm7 *Form7;
