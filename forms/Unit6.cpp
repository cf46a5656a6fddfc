/*
 * Builds a picture window whose whole content comes from setupUi.
 */
#include "Unit6.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6(QWidget *parent)
    : TForm(parent)
{
    setupUi(this);
}
