# shellcheck shell=sh disable=SC2034,SC2154  # the variables belong to the sourcing script
# What the project's scripts share. Sourced, never run, once the script has set `root` to the
# source tree and, where it starts an X server, defined `fail MESSAGE`, which reports and exits:
#   root=$(cd "$(dirname "$0")/.." && pwd)
#   . "$root/tools/lib.sh"

# build_folder [BUILD_DIR [DEFAULT]]: the build folder a script was given, made absolute;
# DEFAULT in the source tree (build/ unless given) where none was.
build_folder() {
    case "${1:-}" in
        '') echo "$root/${2:-build}" ;;
        /*) echo "$1" ;;
        *) echo "$PWD/$1" ;;
    esac
}

# start_xvfb FOLDER SCREEN [ARGUMENT...]: starts a private X server with one screen of SCREEN
# (WIDTHxHEIGHT) pixels in 24-bit colour, with the further Xvfb arguments, its log in FOLDER,
# and returns once it accepts clients. Sets `xvfb_pid` and `display`; the caller ends it.
start_xvfb() {
    xvfb_folder=$1
    xvfb_screen=$2
    shift 2
    : >"$xvfb_folder/display"
    # The server picks a free display itself and writes its number once it accepts clients.
    # -noreset: by default the server resets when its last client leaves, and drops any client
    # still connecting then; a window manager starting while a poll's xprop left failed so.
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${xvfb_screen}x24" "$@" \
        3>"$xvfb_folder/display" >"$xvfb_folder/xvfb.log" 2>&1 &
    xvfb_pid=$!
    xvfb_tries=0
    until [ -s "$xvfb_folder/display" ]; do
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$xvfb_folder/xvfb.log" >&2; fail "Xvfb did not start"; }
        xvfb_tries=$((xvfb_tries + 1))
        [ "$xvfb_tries" -le 100 ] || fail "Xvfb gave no display within 10 s"
        sleep 0.1
    done
    display=:$(cat "$xvfb_folder/display")
}

# wait_for_window_manager LOG NAME: returns once a window manager on $display manages windows;
# fails, showing LOG, where NAME has not within 10 s. A window manager announces itself before
# it has finished starting, and one still starting may leave a map request unanswered until a
# later event wakes it (openbox 3.6 does: the program's first window then never showed). So a
# probe window is mapped, and asked for again every half second, until it is managed.
wait_for_window_manager() {
    for wm_tool in xprop xev xdotool; do
        command -v "$wm_tool" >/dev/null 2>&1 ||
            fail "$wm_tool is missing (tools/install-deps --desktop installs it)"
    done
    wm_tries=0
    until DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        wm_tries=$((wm_tries + 1))
        [ "$wm_tries" -le 100 ] || { cat "$1" >&2; fail "$2 did not start"; }
        sleep 0.1
    done
    DISPLAY=$display xev -name window-manager-probe -geometry 1x1+0+0 >/dev/null 2>&1 &
    wm_probe_pid=$!
    wm_tries=0
    until wm_probe_managed; do
        wm_tries=$((wm_tries + 1))
        [ "$wm_tries" -le 100 ] || { kill "$wm_probe_pid" 2>/dev/null; cat "$1" >&2; fail "$2 manages no window"; }
        if [ $((wm_tries % 5)) -eq 0 ]; then
            for wm_probe in $wm_probes; do
                DISPLAY=$display xdotool windowmap "$wm_probe" 2>/dev/null || true
            done
        fi
        sleep 0.1
    done
    kill "$wm_probe_pid" 2>/dev/null || true
    wait "$wm_probe_pid" 2>/dev/null || true
}

# Whether the window manager has taken the probe window on (given it WM_STATE). Its name may be
# on more windows than the probe: mutter 48 draws frames in a client of their own, named alike.
wm_probe_managed() {
    wm_probes=$(DISPLAY=$display xdotool search --name '^window-manager-probe$' 2>/dev/null || true)
    for wm_probe in $wm_probes; do
        DISPLAY=$display xprop -id "$wm_probe" WM_STATE 2>/dev/null | grep -q 'window state' && return 0
    done
    return 1
}

# visible_window NAME: the id of a visible window on $DISPLAY named NAME (ignoring case, as
# xdotool matches), once there is one; fails where none is within 20 s.
visible_window() {
    window_tries=0
    while :; do
        for window_id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            echo "$window_id"
            return
        done
        window_tries=$((window_tries + 1))
        [ "$window_tries" -le 200 ] || fail "no window \"$1\" within 20 s"
        sleep 0.1
    done
}

# click NAME CONTROL: a click of the left button on the main window's CONTROL, as the window's
# map names it (tools/window-map: Button2, edVzdalenost, rgTyp/Typ A), in the window NAME.
click() {
    # shellcheck disable=SC2046  # the point's two numbers
    xdotool mousemove --window "$(visible_window "$1")" $("$root/tools/window-map" "$2") click 1
    sleep 0.3
}
