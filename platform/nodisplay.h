// What a user who starts the program outside a graphical session reads.
#pragma once

// While it lives, a window system that fails to start, or goes away before start-up is over,
// ends the program with a Czech sentence on standard error and status 1, where Qt would print
// advice in English that cannot help and abort, crash or hang. Qt's messages meanwhile are held
// back: they follow the sentence as its details, or, once a window system has started, they
// are handled as usual when the watch ends.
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

    static constexpr char sentence[] = "Program potřebuje grafické prostředí; spusťte ho z nabídky "
                                       "aplikací pracovní plochy nebo z terminálu v grafickém "
                                       "sezení.\n";

private:
    // Where the window system's own code may crash while it starts, a crash on the starting
    // thread until platformStarted() ends the program with the sentence too; any other crash
    // goes on as it would have.
    static void catchCrashesWhileStarting();
    static void stopCatchingCrashes();
};
