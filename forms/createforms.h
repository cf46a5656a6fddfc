// The program's windows.
#pragma once

// Creates the main window and then the picture windows, in the order the program depends on:
// the first form created is the main form.
void createForms();
