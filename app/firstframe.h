// What start-up does so that the main window's first frame reaches the screen sooner.
#pragma once

class QWidget;

// Keeps Qt's global thread pool to one thread until the form's first frame has been painted,
// then gives it back Qt's own limit.
void onePoolThreadUntilPainted(QWidget &form);
