// Announces a changed system setting to every top-level window as some programs do, with no
// name of the setting (a null lParam, which Windows' documentation warns of), then asks the
// window captioned TITLE whether it still answers, for checks under Wine. The announcement is
// posted: a sent one reaches the program inside its window procedure, where Windows (and Wine)
// may swallow a fault, while a posted one is read by its event loop, as a fitter's programs
// meet it too.
//   setting_change TITLE
// Exits with 0 where the window answered within 5 s, 1 where there is no such window or it did
// not answer: its program has died or hangs.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2) {
        std::fputs("usage: setting_change TITLE\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) {
        std::fputs("setting_change: no such window\n", stderr);
        return 1;
    }
    constexpr UINT waitMs = 5000;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, 0, SMTO_ABORTIFHUNG, waitMs, nullptr);
    DWORD_PTR answer = 0;
    if (!IsWindow(window)
        || !SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, waitMs, &answer)) {
        std::fputs("setting_change: the window no longer answers\n", stderr);
        return 1;
    }
    return 0;
}
