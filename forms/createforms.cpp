/*
 * Passes the global form pointers to Application; TForm1's picture buttons dereference them, so
 * this must run before any click.
 */
#include "createforms.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "application.h"

void createForms()
{
    Application->createForm(Form1);
    Application->createForm(Form2);
    Application->createForm(Form3);
    Application->createForm(Form6);
    Application->createForm(Form7);
}
