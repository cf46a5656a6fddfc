// Reads back where Windows put a window, as Windows itself keeps it, for checks under Wine:
//   window_frame TITLE
// waits for a visible top-level window captioned TITLE and prints, in the screen's pixels,
// each rectangle as "left top right bottom" on a line of its own: "window" (the whole window,
// its frame included), "client" (its client area) and "work" (the desktop's work area, the
// taskbar left out). Exits with 1 where no such window comes in time.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void print(const char *what, const RECT &r)
{
    std::printf("%s %ld %ld %ld %ld\n", what, r.left, r.top, r.right, r.bottom);
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2) {
        std::fputs("usage: window_frame TITLE\n", stderr);
        return 2;
    }
    HWND window = nullptr;
    // As long as the checks wait for a window of their own (visible_window in tools/lib.sh).
    for (int tries = 0; tries < 200; ++tries) {
        window = FindWindowW(nullptr, argv[1]);
        if (window && IsWindowVisible(window))
            break;
        window = nullptr;
        Sleep(100);
    }
    if (!window) {
        std::fputs("window_frame: no such window\n", stderr);
        return 1;
    }
    RECT outer, client, work;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    print("window", outer);
    print("client", client);
    print("work", work);
    return 0;
}
