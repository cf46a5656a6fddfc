/*
 * Keeps at most the program name, null-terminated even without arguments.
 */
#include "arguments.h"

#include <algorithm>

ProgramArguments::ProgramArguments(int argc, char **argv)
    : m_argc(std::min(argc, 1))
    , m_argv{m_argc > 0 ? argv[0] : nullptr, nullptr}
{
}
