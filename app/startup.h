// What the program does before its event loop runs.
#pragma once

// Creates the main window and then the picture windows, in the order the program depends on:
// the first form created is the main form.
void createForms();
