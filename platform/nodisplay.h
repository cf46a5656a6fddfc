// What a user who starts the program outside a graphical session reads.
#pragma once

// While it lives, a window system that fails to start ends the program with a Czech sentence
// on standard error and status 1, where Qt would print advice in English that cannot help and
// abort. Qt's messages meanwhile are held back: they follow the sentence as its details, or,
// once a window system has started, they are handled as usual when the watch ends.
class NoDisplayWatch
{
public:
    NoDisplayWatch();
    ~NoDisplayWatch();
    NoDisplayWatch(const NoDisplayWatch &) = delete;
    NoDisplayWatch &operator=(const NoDisplayWatch &) = delete;
};
