/*
 * Builds a picture window; setupUi supplies everything it shows.
 */
#include "Unit7.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7(QWidget *parent)
    : TForm(parent)
{
    setupUi(this);
}
