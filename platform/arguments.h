// The command line the application object is given.
#pragma once

// The program takes no command line. Given the real one, Qt would act on its own options:
// mirror the layout, replace the caption, read a style sheet. This keeps only the program's
// own name, from which the title is made. The application object keeps referring to both
// counts and names, so this must outlive it.
class ProgramArguments
{
public:
    ProgramArguments(int argc, char **argv);
    ProgramArguments(const ProgramArguments &) = delete;
    ProgramArguments &operator=(const ProgramArguments &) = delete;

    int &argc() { return m_argc; }
    char **argv() { return m_argv; }

private:
    int m_argc;
    char *m_argv[2];
};
