// The picture window "Od osy vodítek": how the distance to the wall is measured from the guide-rail
// axis.
#pragma once

#include "tform.h"
#include "ui_Unit6.h"

class TForm6 : public TForm, public Ui::TForm6
{
    Q_OBJECT

public:
    explicit TForm6(QWidget *parent = nullptr);
};

extern TForm6 *Form6;
