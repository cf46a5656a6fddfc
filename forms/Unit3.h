// The picture window "Typ B": the sheave unit of type B.
#pragma once

#include "tform.h"
#include "ui_Unit3.h"

class TForm3 : public TForm, public Ui::TForm3
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
};

extern TForm3 *Form3;
