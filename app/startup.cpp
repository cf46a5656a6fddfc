#include "startup.h"

#include "Unit1.h"

void createForms()
{
    Application->createForm(Form1);
}
