// What the controls ask of the application object, in a header of its own: a control depends on
// these two answers, not on the application object's start-up, which application.h brings in.
// The application object provides them (application.cpp).
#pragma once

class QString;

// The application title, which captions every message box.
QString applicationTitle();

// Shows the exception being handled in the application's default error display; call from a
// catch block.
void showUnhandledException();
