// What runs while the application object is made, before the first window.
#pragma once

#include "arguments.h"
#include "fontthread.h"
#include "nodisplay.h"

#include <QApplication>

#include <optional>

// Start-up's jobs, begun before Qt's application object exists.
class StartUp
{
public:
    StartUp(int argc, char **argv)
        : m_arguments(argc, argv)
    {
    }

protected:
    ProgramArguments m_arguments;

    // Once the application object is made: the window system has started, so the watch ends,
    // and the main window's first text is laid out as it is created, so the fonts are ready.
    void applicationMade()
    {
        m_noDisplay.reset();
        m_fonts.reset();
    }

private:
    std::optional<FontThread> m_fonts{std::in_place};
    std::optional<NoDisplayWatch> m_noDisplay{std::in_place};
};

// Qt's application object, made with start-up's jobs under way and given only the program's
// name of its command line.
class StartedApplication : protected StartUp, public QApplication
{
protected:
    StartedApplication(int argc, char **argv)
        : StartUp(argc, argv)
        , QApplication(m_arguments.argc(), m_arguments.argv())
    {
    }
};
