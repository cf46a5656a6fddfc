// What a control needs to call its form's handlers: the type of the sender a handler is given,
// and a frame that keeps the handler's exceptions out of Qt's widget code.
#pragma once

#include "appinterface.h"

#include <QObject>

// The object that sends an event to a handler.
using TObject = QObject;

// Runs a handler so that no exception leaves it but goes to the application's default error
// display: Qt's widget code, which calls our handlers through signals, is built without
// exception support.
template <class Handler>
void callGuarded(Handler &&handler)
{
    try {
        handler();
    } catch (...) {
        showUnhandledException();
    }
}
