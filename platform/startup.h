// What runs while the application object is made, before the first window.
#pragma once

#include "arguments.h"
#include "fontthread.h"
#include "nodisplay.h"

#include <optional>

// Start-up's jobs: begun before Qt's application object is made, so that they run while it
// starts; told by platformStarted() once its constructor has started the window system, and
// ended by end() once the application object is set up.
class StartUp
{
public:
    StartUp(int argc, char **argv)
        : m_commandLine(argc, argv)
    {
    }
    StartUp(const StartUp &) = delete;
    StartUp &operator=(const StartUp &) = delete;

    // The command line Qt's application object is given. Qt keeps referring to it, so it lives
    // as long as this does.
    ProgramArguments &commandLine() { return m_commandLine; }

    // Once Qt's application object has started the window system: the font thread fills Qt's
    // font database while the rest of the application object is set up.
    void platformStarted()
    {
        m_noDisplay->platformStarted();
        m_fonts->platformStarted();
    }

    // Once the application object is set up: the window system has started, so the watch ends,
    // and the main window's first text is laid out as it is created, so the fonts are ready.
    void end()
    {
        m_noDisplay.reset();
        m_fonts.reset();
    }

private:
    ProgramArguments m_commandLine;
    std::optional<FontThread> m_fonts{std::in_place};
    std::optional<NoDisplayWatch> m_noDisplay{std::in_place};
};
