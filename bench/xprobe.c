/*
 * xprobe: one run of an X11 program, timed from outside, as the program takes no arguments.
 *
 *   xprobe [-q QUIET_MS] [-t TIMEOUT_MS] [-c CLOSE_MS] [-a ACTION]... -- PROGRAM [ARG]...
 *
 * It listens on the root window before it forks, so that it sees the program's top-level
 * windows being created and can watch each one for drawing (DAMAGE) before the program can draw
 * into it. Times are from just before fork(), in ms:
 *   map    the first top-level window that is not override-redirect is mapped (under a window
 *          manager: the frame it put that window in);
 *   first  the first drawing into that window;
 *   paint  the last drawing before QUIET_MS without any: the first frame is complete.
 * Then, with the window up, the peak and current resident memory from /proc; then each ACTION,
 * played with XTEST in window coordinates once drawing has settled:
 *   "click X Y"               press, settle, release; answer timed from the release;
 *   "click X Y RX RY RW RH"   also the first drawing that meets that rectangle (rect);
 *   "type TEXT"               digits and '.', ',', '-'; timed from the last key's release.
 * Finally it closes the window as a window manager's close box does (WM_DELETE_WINDOW) and waits
 * for the program to exit; one that has not exited after CLOSE_MS is killed, by its own pid and
 * process group, and the run reports closed=0. One line of key=value goes to stdout; the exit
 * status is 0 only when the window painted and the program exited by itself with status 0.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MAX_WINDOWS 64
#define MAX_ACTIONS 16

static Display *dpy;
static int damage_base, damage_error;
static double t0;
static Window watched[MAX_WINDOWS];
static int n_watched;
/* Under a window manager, the watched window each frame now holds. */
static Window framed[MAX_WINDOWS], frames[MAX_WINDOWS];
static int n_framed;
static Window target;
static double last_damage = -1, first_damage = -1, map_time = -1;
static pid_t child;
static int child_status = -1;
static struct rusage child_usage;

/* The rectangle an action waits for, in window coordinates, and when it was first drawn. */
static int rect_on, rx, ry, rw, rh;
static double rect_hit;

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static int ignore_errors(Display *d, XErrorEvent *e)
{
    /* A window can be gone before we watch it: nothing to report about it. */
    (void)d;
    (void)e;
    return 0;
}

static void reap(int block)
{
    if (child_status >= 0 || child <= 0)
        return;
    int status;
    pid_t r = wait4(child, &status, block ? 0 : WNOHANG, &child_usage);
    if (r == child)
        child_status = status;
}

static void handle(XEvent *e)
{
    double t = now_ms();
    if (e->type == CreateNotify) {
        if (e->xcreatewindow.parent == DefaultRootWindow(dpy) && n_watched < MAX_WINDOWS) {
            Window w = e->xcreatewindow.window;
            watched[n_watched++] = w;
            XDamageCreate(dpy, w, XDamageReportRawRectangles);
        }
    } else if (e->type == ReparentNotify) {
        if (e->xreparent.parent != DefaultRootWindow(dpy) && n_framed < MAX_WINDOWS) {
            framed[n_framed] = e->xreparent.window;
            frames[n_framed++] = e->xreparent.parent;
        }
    } else if (e->type == MapNotify) {
        if (!target && !e->xmap.override_redirect) {
            /* A window manager maps its frame on the root: the program's window is inside. */
            Window shown = e->xmap.window;
            for (int i = 0; i < n_framed; ++i)
                if (frames[i] == shown)
                    shown = framed[i];
            for (int i = 0; i < n_watched; ++i)
                if (watched[i] == shown) {
                    target = shown;
                    map_time = t;
                }
        }
    } else if (e->type == damage_base + XDamageNotify) {
        XDamageNotifyEvent *d = (XDamageNotifyEvent *)e;
        if (target && d->drawable == target) {
            if (first_damage < 0)
                first_damage = t;
            last_damage = t;
            if (rect_on && rect_hit < 0) {
                const XRectangle *a = &d->area;
                if (a->x < rx + rw && rx < a->x + a->width && a->y < ry + rh
                    && ry < a->y + a->height)
                    rect_hit = t;
            }
        }
    }
}

/* Handles events until `until` (absolute ms), or earlier once `done` says so. */
static void pump(double until, int (*done)(void))
{
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            handle(&e);
        }
        reap(0);
        double t = now_ms();
        if ((done && done()) || t >= until)
            return;
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        double left = until - t;
        poll(&p, 1, left > 5 ? 5 : (int)left + 1);
    }
}

static int quiet_ms = 200;

static int settled(void)
{
    if (child_status >= 0)
        return 1;
    return last_damage >= 0 && now_ms() - last_damage >= quiet_ms;
}

static int painted(void)
{
    return child_status >= 0 || (target && settled());
}

static int exited(void)
{
    return child_status >= 0;
}

static long proc_kb(const char *field)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)child);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    long v = -1;
    size_t n = strlen(field);
    while (fgets(line, sizeof line, f))
        if (!strncmp(line, field, n) && line[n] == ':')
            v = atol(line + n + 1);
    fclose(f);
    return v;
}

static void window_origin(int *x, int *y)
{
    Window dummy;
    XTranslateCoordinates(dpy, target, DefaultRootWindow(dpy), 0, 0, x, y, &dummy);
}

static void play(const char *action, int index, double timeout)
{
    int x, y;
    window_origin(&x, &y);
    int ax, ay;
    char text[64];
    double from = -1;
    rect_on = 0;
    rect_hit = -1;
    if (sscanf(action, "click %d %d %d %d %d %d", &ax, &ay, &rx, &ry, &rw, &rh) >= 2) {
        rect_on = sscanf(action, "click %*d %*d %d %d %d %d", &rx, &ry, &rw, &rh) == 4;
        XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x + ax, y + ay, CurrentTime);
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
        XFlush(dpy);
        last_damage = now_ms();
        pump(now_ms() + timeout, settled);
        rect_hit = -1;
        first_damage = -1;
        from = now_ms();
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XFlush(dpy);
    } else if (sscanf(action, "type %63s", text) == 1) {
        for (const char *c = text; *c; ++c) {
            const char name[2] = {*c, 0};
            KeySym sym = *c == '.'   ? XK_period
                         : *c == ',' ? XK_comma
                         : *c == '-' ? XK_minus
                                     : XStringToKeysym(name);
            KeyCode code = XKeysymToKeycode(dpy, sym);
            if (!code)
                continue;
            XTestFakeKeyEvent(dpy, code, True, CurrentTime);
            if (!c[1]) {
                XFlush(dpy);
                first_damage = -1;
                from = now_ms();
            }
            XTestFakeKeyEvent(dpy, code, False, CurrentTime);
            XFlush(dpy);
        }
    } else {
        fprintf(stderr, "xprobe: unknown action \"%s\"\n", action);
        exit(2);
    }
    /* Settles QUIET_MS after the input when nothing is drawn at all. */
    last_damage = from;
    first_damage = -1;
    pump(from + timeout, settled);
    printf(" act%d_first_ms=%.2f act%d_settle_ms=%.2f", index,
           first_damage < 0 ? -1 : first_damage - from, index,
           first_damage < 0 ? -1 : last_damage - from);
    if (rect_on)
        printf(" act%d_rect_ms=%.2f", index, rect_hit < 0 ? -1 : rect_hit - from);
    rect_on = 0;
}

int main(int argc, char **argv)
{
    int timeout_ms = 20000, close_ms = 3000;
    const char *actions[MAX_ACTIONS];
    int n_actions = 0;
    int opt;
    while ((opt = getopt(argc, argv, "q:t:c:a:")) != -1) {
        switch (opt) {
        case 'q':
            quiet_ms = atoi(optarg);
            break;
        case 't':
            timeout_ms = atoi(optarg);
            break;
        case 'c':
            close_ms = atoi(optarg);
            break;
        case 'a':
            if (n_actions < MAX_ACTIONS)
                actions[n_actions++] = optarg;
            break;
        default:
            fprintf(stderr, "usage: xprobe [-q QUIET_MS] [-t TIMEOUT_MS] [-c CLOSE_MS] [-a "
                            "ACTION]... -- PROGRAM [ARG]...\n");
            return 2;
        }
    }
    if (optind >= argc) {
        fprintf(stderr, "xprobe: no program\n");
        return 2;
    }
    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xprobe: cannot open display\n");
        return 2;
    }
    int ev, er, maj, min;
    if (!XDamageQueryExtension(dpy, &damage_base, &damage_error)
        || !XTestQueryExtension(dpy, &ev, &er, &maj, &min)) {
        fprintf(stderr, "xprobe: the X server lacks DAMAGE or XTEST\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    Atom delete_window = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    XSync(dpy, False);

    t0 = now_ms();
    child = fork();
    if (child < 0) {
        perror("xprobe: fork");
        return 2;
    }
    if (child == 0) {
        setpgid(0, 0);
        close(ConnectionNumber(dpy));
        execvp(argv[optind], argv + optind);
        perror("xprobe: exec");
        _exit(127);
    }
    setpgid(child, child);

    pump(t0 + timeout_ms, painted);
    int ok = target && last_damage >= 0 && child_status < 0;
    printf("map_ms=%.2f first_ms=%.2f paint_ms=%.2f", map_time < 0 ? -1 : map_time - t0,
           first_damage < 0 ? -1 : first_damage - t0, last_damage < 0 ? -1 : last_damage - t0);
    if (ok) {
        printf(" hwm_kb=%ld rss_kb=%ld", proc_kb("VmHWM"), proc_kb("VmRSS"));
        for (int i = 0; i < n_actions; ++i)
            play(actions[i], i + 1, timeout_ms);
        XEvent e;
        memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = target;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)delete_window;
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, target, False, NoEventMask, &e);
        XFlush(dpy);
    }
    double closing = now_ms();
    pump(closing + close_ms, exited);
    int closed = child_status >= 0;
    if (!closed) {
        kill(-child, SIGTERM);
        kill(child, SIGTERM);
        usleep(300000);
        reap(0);
        if (child_status < 0) {
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            reap(1);
        }
    }
    double cpu = child_usage.ru_utime.tv_sec * 1e3 + child_usage.ru_utime.tv_usec / 1e3
                 + child_usage.ru_stime.tv_sec * 1e3 + child_usage.ru_stime.tv_usec / 1e3;
    int clean = closed && WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0;
    printf(" close_ms=%.2f closed=%d status=%d cpu_ms=%.1f maxrss_kb=%ld pid=%d\n",
           closed ? now_ms() - closing : -1, clean, child_status, cpu, child_usage.ru_maxrss,
           (int)child);
    XCloseDisplay(dpy);
    return ok && clean ? 0 : 1;
}
