// What the program does before its event loop runs.
#pragma once

// From the first call until the second, a window system that fails to start ends the program
// with a Czech sentence on standard error and status 1, where Qt would print advice in English
// that cannot help and abort. Every other message keeps its usual handling.
void beginWatchingForNoDisplay();
void endWatchingForNoDisplay();

// Creates the main window and then the picture windows, in the order the program depends on:
// the first form created is the main form.
void createForms();
