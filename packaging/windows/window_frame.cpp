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

// The first visible top-level window captioned as asked; a hidden one may bear the same caption.
struct Search
{
    const wchar_t *title;
    HWND found = nullptr;
};

BOOL CALLBACK visibleNamed(HWND window, LPARAM search)
{
    auto *s = reinterpret_cast<Search *>(search);
    wchar_t caption[256];
    if (IsWindowVisible(window) && GetWindowTextW(window, caption, 256) > 0
        && std::wstring(caption) == s->title) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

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
    for (int tries = 0; tries < 200 && !window; ++tries) {
        Search search{argv[1]};
        EnumWindows(visibleNamed, reinterpret_cast<LPARAM>(&search));
        window = search.found;
        if (!window)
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
