// What a user reads who starts the program where it cannot run: outside a graphical session, or
// on a machine short of memory.
#pragma once

// While it lives, a window system that fails to start, or goes away before start-up is over,
// ends the program with a Czech sentence on standard error and status 1, where Qt would print
// advice in English that cannot help and abort, crash or hang. Qt's messages meanwhile are held
// back: they follow the sentence as its details, or, once a window system has started, they
// are handled as usual when the watch ends.
//
// From the first watch on, for the program's whole life: a thread Qt cannot start, which Qt
// would wait for or go on without, and memory that runs out where nothing catches it or checks
// for it, end the
// program at once with a sentence of their own and status 1; and a window system whose
// connection broke ends the program by Qt's message on the broken connection, never silently.
class NoDisplayWatch
{
public:
    NoDisplayWatch();
    // Qt's application object has started its platform: a crash from now on is not the
    // platform failing to start.
    void platformStarted();
    ~NoDisplayWatch();
    NoDisplayWatch(const NoDisplayWatch &) = delete;
    NoDisplayWatch &operator=(const NoDisplayWatch &) = delete;

    // Whether a platform plug-in's library could be loaded, so that a failed start is the
    // window system's; where memory is short, the library could not be mapped.
    static bool platformPluginLoaded();

    static constexpr char sentence[] = "Program potřebuje grafické prostředí; spusťte ho z nabídky "
                                       "aplikací pracovní plochy nebo z terminálu v grafickém "
                                       "sezení.\n";
    static constexpr char pluginSentence[] = "Program nemohl načíst zásuvný modul okenního "
                                             "systému; nestačí mu paměť, nebo není celý "
                                             "nainstalován.\n";
    static constexpr char threadSentence[] = "Program nemohl spustit vlákno, nejspíš mu nestačí "
                                             "paměť; ukončete jiné programy nebo mu dejte více "
                                             "paměti a spusťte ho znovu.\n";
    static constexpr char memorySentence[] = "Programu nestačí paměť; ukončete jiné programy nebo "
                                             "mu dejte více paměti a spusťte ho znovu.\n";

private:
    // Where the window system's own code may crash while it starts, a crash on the starting
    // thread until platformStarted() ends the program with the sentence too; from then on for
    // the program's whole life, a crash where the address space is full ends it with the
    // sentence on memory; any other crash goes on as it would have.
    static void catchCrashesWhileStarting();
    static void stopCatchingCrashes();
    // Where a write to a connection whose other end has gone ends the process by a signal,
    // has it fail instead, for the program's whole life.
    static void letBrokenConnectionsFail();
};
