// Where the program runs: a desktop, or a page in a browser. What differs between the two is
// said here once; the rest of the program does not ask.
#pragma once

class QString;
class QWidget;

// The program file whose name gives the application title.
QString programFilePath();

// Called as the main form first shows: a page takes the form's caption as its title, and
// begins to watch which keys type what the program is handed (typedByKeypadDecimalKey). A
// desktop's window keeps Tab going round its controls; in a page, whose keyboard must not be
// shut in, Tab from the form's last control leaves the program for the page's next element,
// Shift+Tab from its first for the one before, and they come back in from there.
void mainFormShowing(QWidget &form);

// Whether `text`, handed to an edit box as an input method's text, is what the keypad's decimal
// key typed: a browser hands typed characters over that way, not as key presses.
bool typedByKeypadDecimalKey(const QString &text);

// Called each time a form shows. A desktop's window manager closes a window from the keyboard
// (Alt+F4); in a page that key is the browser's, so the page makes the form's close box a button
// that the keyboard reaches: in a form whose content gives Tab nowhere to go, as a picture's, Tab
// goes to it, Enter or Space presses it, Tab goes back.
void formShowing(const QWidget &form);

// Called as the program ends. A desktop needs nothing; a page cannot close itself, so it says
// that the program has ended and offers to start it again.
void programEnding();

// The device pixel ratio that pictures are drawn at. On a desktop the screen's, so that a
// picture keeps its own pixels at any scale; in a page 1, so that it keeps its size in the
// page's pixels, as a page's pictures do whatever its zoom and the screen's density.
double pictureDevicePixelRatio(const QWidget &widget);
