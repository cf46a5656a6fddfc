// The picture window "Typ A": the sheave unit of type A.
#pragma once

#include "tform.h"
#include "ui_Unit2.h"

class TForm2 : public TForm, public Ui::TForm2
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
};

extern TForm2 *Form2;
