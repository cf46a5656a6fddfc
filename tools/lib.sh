# shellcheck shell=sh disable=SC2034,SC2154  # the variables belong to the sourcing script
# What the project's scripts share. Sourced, never run, once the script has set `root` to the
# source tree:
#   root=$(cd "$(dirname "$0")/.." && pwd)
#   . "$root/tools/lib.sh"
# It takes the script's EXIT, INT and TERM traps: what the script must undo however it ends, it
# gives to at_exit.

# fail MESSAGE: reports, under the script's folder and name, and exits with status 1. The name
# is taken now, before the script may change its folder.
script_name=$(basename "$(cd "$(dirname "$0")" && pwd)")/${0##*/}
fail() {
    echo "$script_name: FAILED: $*" >&2
    exit 1
}

# ok MESSAGE: reports a check that passed.
ok() {
    echo "  ok: $*"
}

# require OPTION TOOL...: fails, naming the first one missing, unless every TOOL is a command;
# `tools/install-deps OPTION` installs them (an empty OPTION: nothing here does).
require() {
    require_option=$1
    shift
    for require_tool; do
        command -v "$require_tool" >/dev/null 2>&1 ||
            fail "$require_tool is missing${require_option:+ (tools/install-deps $require_option installs it)}"
    done
}

# at_exit COMMAND: has the shell command COMMAND, expanded then, run when the script ends,
# however it ends: the last one given first.
exit_steps=
at_exit() {
    exit_steps="$1
$exit_steps"
}
run_exit_steps() {
    set +e
    eval "$exit_steps"
}
trap run_exit_steps EXIT
trap 'exit 130' INT TERM

# make_scratch: a new folder for the script's own files, `scratch`, removed when it ends.
make_scratch() {
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/${0##*/}.XXXXXX")
    at_exit 'rm -rf "$scratch"'
}

# stop PID...: ends each of the processes that still runs and waits for it. An empty PID is none.
stop() {
    for stop_pid; do
        kill "$stop_pid" 2>/dev/null || true
        wait "$stop_pid" 2>/dev/null || true
    done
}

# wait_until [-l LOG] SECONDS MESSAGE COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; where it has not within SECONDS, shows LOG and fails with MESSAGE.
wait_until() {
    wait_log=
    if [ "$1" = -l ]; then
        wait_log=$2
        shift 2
    fi
    wait_end=$(($(date +%s) + $1))
    wait_message=$2
    shift 2
    until "$@"; do
        if [ "$(date +%s)" -gt "$wait_end" ]; then
            [ -z "$wait_log" ] || cat "$wait_log" >&2
            fail "$wait_message"
        fi
        sleep 0.1
    done
}

# running PID LOG MESSAGE: fails with MESSAGE, showing LOG, where the process PID has ended.
running() {
    kill -0 "$1" 2>/dev/null || {
        cat "$2" >&2
        fail "$3"
    }
}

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
# and returns once it accepts clients. Sets `xvfb_pid` and `display`; stop_x, or the script's
# end, ends it.
xvfb_pid=
wm_pid=
wm_child=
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
    [ -n "${x_stopped_at_exit:-}" ] || at_exit stop_x
    x_stopped_at_exit=yes
    wait_until 10 "Xvfb gave no display within 10 s" xvfb_started
    display=:$(cat "$xvfb_folder/display")
}
xvfb_started() {
    running "$xvfb_pid" "$xvfb_folder/xvfb.log" "Xvfb did not start"
    [ -s "$xvfb_folder/display" ]
}

# start_window_manager FOLDER NAME: starts the window manager NAME, openbox or mutter, on
# $display, its log in FOLDER, and returns once it manages windows. Sets `wm_pid`, and
# `wm_child`, the process this shell waits for (mutter's session bus ends once mutter has);
# stop_x, or the script's end, ends it.
start_window_manager() {
    case $2 in
        # mutter on a session bus of its own, which dbus-run-session ends once mutter has
        # ended: ended itself, dbus-run-session would leave the bus running.
        mutter)
            # shellcheck disable=SC2016  # expanded by the inner shell
            DISPLAY=$display dbus-run-session -- sh -c 'echo $$ >"$1"; exec mutter --x11 --replace' \
                sh "$1/wm.pid" >"$1/wm.log" 2>&1 &
            wm_child=$!
            wait_until -l "$1/wm.log" 10 "dbus-run-session did not start mutter" test -s "$1/wm.pid"
            wm_pid=$(cat "$1/wm.pid")
            rm "$1/wm.pid"
            ;;
        *)
            DISPLAY=$display "$2" >"$1/wm.log" 2>&1 &
            wm_pid=$!
            wm_child=$wm_pid
            ;;
    esac
    wait_for_window_manager "$1/wm.log" "$2"
}

# stop_x: ends the window manager and the X server that start_window_manager and start_xvfb
# started, and waits for them: the server gives its display back only once it has ended.
stop_x() {
    for x_pid in $wm_pid $xvfb_pid; do
        kill "$x_pid" 2>/dev/null || true
    done
    for x_pid in $wm_child $xvfb_pid; do
        wait "$x_pid" 2>/dev/null || true
    done
    wm_pid=
    wm_child=
    xvfb_pid=
}

# wait_for_window_manager LOG NAME: returns once a window manager on $display manages windows;
# fails, showing LOG, where NAME has not within 10 s. A window manager announces itself before
# it has finished starting, and one still starting may leave a map request unanswered until a
# later event wakes it (openbox 3.6 does: the program's first window then never showed). So a
# probe window is mapped, and asked for again every half second, until it is managed.
wait_for_window_manager() {
    require --desktop xprop xev xdotool
    wait_until -l "$1" 10 "$2 did not start" wm_announced
    DISPLAY=$display xev -name window-manager-probe -geometry 1x1+0+0 >/dev/null 2>&1 &
    wm_probe_pid=$!
    wm_probe_tries=0
    wait_until -l "$1" 10 "$2 manages no window" wm_probe_managed
    stop "$wm_probe_pid"
}
wm_announced() {
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Whether the window manager has taken the probe window on (given it WM_STATE), mapping it
# again every fifth try. Its name may be on more windows than the probe: mutter 48 draws
# frames in a client of their own, named alike.
wm_probe_managed() {
    wm_probes=$(DISPLAY=$display xdotool search --name '^window-manager-probe$' 2>/dev/null || true)
    for wm_probe in $wm_probes; do
        DISPLAY=$display xprop -id "$wm_probe" WM_STATE 2>/dev/null | grep -q 'window state' && return 0
    done
    wm_probe_tries=$((wm_probe_tries + 1))
    if [ $((wm_probe_tries % 5)) -eq 0 ]; then
        for wm_probe in $wm_probes; do
            DISPLAY=$display xdotool windowmap "$wm_probe" 2>/dev/null || true
        done
    fi
    return 1
}

# visible_window NAME: the id of a visible window on $DISPLAY named NAME (ignoring case, as
# xdotool matches), once there is one; fails where none is within 20 s.
visible_window() {
    wait_until 20 "no window \"$1\" within 20 s" window_named "$1"
}
window_named() {
    for window_id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        echo "$window_id"
        return
    done
    return 1
}
# no_window_named NAME: whether no visible window is named NAME.
no_window_named() {
    ! window_named "$1" >/dev/null
}

# click NAME CONTROL: a click of the left button on the main window's CONTROL, as the window's
# map names it (tools/window-map: Button2, edVzdalenost, rgTyp/Typ A), in the window NAME.
click() {
    # shellcheck disable=SC2046  # the point's two numbers
    xdotool mousemove --window "$(visible_window "$1")" $("$root/tools/window-map" "$2") click 1
    sleep 0.3
}

# make_once FOLDER WHAT COMMAND...: makes FOLDER, which holds WHAT, once and for good. COMMAND
# fills the folder `partial` (FOLDER.partial, new and empty), which then takes FOLDER's place in
# one rename, so that a run that was stopped leaves nothing a later run would take as made. The
# name of FOLDER carries a key of all it is made from, so that a change of any makes a new one.
# Runs for the same FOLDER take turns (FOLDER.lock); one that finds it made returns at once.
make_once() {
    once_folder=$1
    once_what=$2
    shift 2
    require '' flock
    mkdir -p "$(dirname "$once_folder")" || fail "cannot make the cache folder $(dirname "$once_folder")"
    exec 7>"$once_folder.lock"
    if ! flock -n 7; then
        echo "another run is making $once_what in $once_folder; waiting"
        flock 7
    fi
    if [ ! -d "$once_folder" ]; then
        echo "making $once_what in $once_folder (once; kept there)"
        partial=$once_folder.partial
        unmount_left_in "$partial"
        rm -rf --one-file-system "$partial"
        mkdir "$partial"
        "$@"
        mv "$partial" "$once_folder"
    fi
    exec 7>&-
}

# forget_other_qt BUILD QT: a build folder BUILD that CMake configured with a Qt other than the
# one installed in QT starts afresh, as CMake keeps the Qt and the toolchain it first found.
forget_other_qt() {
    if [ -f "$1/CMakeCache.txt" ] && ! grep -qxF "Qt6_DIR:PATH=$2/lib/cmake/Qt6" "$1/CMakeCache.txt"; then
        rm -rf "$1/CMakeCache.txt" "$1/CMakeFiles"
    fi
}

# debian_root RELEASE: a minimal Debian root of RELEASE, made once (make_once) with debootstrap
# from the host's Debian mirror (or $DEBIAN_MIRROR), in $debian_root_cache/root, where
# debian_root_cache is /var/cache/natoceni-ci/RELEASE ($NATOCENI_ROOT_CACHE/RELEASE if set),
# beside the packages apt downloads into it ($debian_root_cache/archives). Sets
# `debian_root_key`, what the root was made from. The root is never changed once made: runs copy
# it. Needs root and debootstrap.
debian_root() {
    debian_release=$1
    require --ci debootstrap chroot mount umount
    [ -f "/usr/share/debootstrap/scripts/$debian_release" ] ||
        fail "this debootstrap does not know the release $debian_release (no /usr/share/debootstrap/scripts/$debian_release)"
    debian_mirror=${DEBIAN_MIRROR:-}
    if [ -z "$debian_mirror" ]; then
        debian_mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
            sed -n 's/^URIs: *//p; s/^deb  *\(\[[^]]*\]  *\)\{0,1\}\([^ ]*\) .*/\2/p' |
            tr ' ' '\n' | grep -E '^https?://[^ ]*/debian/?$' | head -n 1 || true)
    fi
    [ -n "$debian_mirror" ] || fail "no Debian mirror in /etc/apt/sources.list*; name one in DEBIAN_MIRROR"

    debian_root_cache=${NATOCENI_ROOT_CACHE:-/var/cache/natoceni-ci}/$debian_release
    debian_root_key="debootstrap --variant=minbase $debian_release $debian_mirror"
    mkdir -p "$debian_root_cache/archives/partial" || fail "cannot create the cache folder $debian_root_cache"
    make_once "$debian_root_cache/root" "a Debian $debian_release root" debootstrap_root
}
debootstrap_root() {
    rmdir "$partial"
    if ! debootstrap --variant=minbase "$debian_release" "$partial" "$debian_mirror" \
        >"$debian_root_cache/debootstrap.log" 2>&1; then
        tail -n 20 "$debian_root_cache/debootstrap.log" >&2
        fail "debootstrap could not make the $debian_release root from $debian_mirror (log: $debian_root_cache/debootstrap.log)"
    fi
}

# clone_in_fresh_root RELEASE: an unchanged copy of the minimal root of RELEASE (debian_root),
# with the kernel's file systems and the cached downloads mounted, and a fresh clone of the
# source tree's HEAD in it at /root/natoceni, the same path in every run. Sets `chroot_dir`,
# the copy, and `commit`, the commit cloned; the copy is removed when the script ends. Runs for
# the same release take turns ($debian_root_cache/lock), as they share the downloads.
clone_in_fresh_root() {
    require --ci git
    commit=$(git -C "$root" rev-parse --verify -q HEAD) || fail "$root is not a git clone with a commit"
    debian_root "$1"
    exec 9>"$debian_root_cache/lock"
    if ! flock -n 9; then
        echo "$script_name: another run for $1 holds $debian_root_cache/lock; waiting"
        flock 9
    fi
    fresh_root_work=$(mktemp -d "$debian_root_cache/run.XXXXXX")
    chroot_dir=$fresh_root_work/root
    mounted=
    at_exit unmount_and_remove_fresh_root
    cp -a "$debian_root_cache/root" "$chroot_dir" || fail "cannot copy the cached root to $chroot_dir"
    cp -L /etc/resolv.conf "$chroot_dir/etc/resolv.conf" 2>/dev/null || true
    mount_system "$chroot_dir"
    mount_in "$chroot_dir" var/cache/apt/archives --bind "$debian_root_cache/archives"
    git clone -q --no-hardlinks "$root" "$chroot_dir/root/natoceni" || fail "cannot clone $root into the root"
    git -C "$chroot_dir/root/natoceni" checkout -q --detach "$commit"
}
unmount_and_remove_fresh_root() {
    unmount_all
    # Never delete through a mount that is still there: it would reach the host's /dev.
    if grep -q " $fresh_root_work/" /proc/self/mounts; then
        echo "$script_name: left $fresh_root_work in place, something is still mounted in it" >&2
    else
        rm -rf --one-file-system "$fresh_root_work"
    fi
}

# unmount_left_in FOLDER: undoes the mounts inside FOLDER that a run which was killed left there.
unmount_left_in() {
    grep " $1/" /proc/self/mounts | cut -d' ' -f2 | sort -r | while read -r point; do
        umount -l "$point" || true
    done
}

# mount_in ROOT POINT ARGS...: mounts inside ROOT at POINT (a path inside it) with mount's ARGS
# and remembers it, innermost first, in `mounted` for unmount_all.
mount_in() {
    mount_point=$1/$2
    shift 2
    mkdir -p "$mount_point"
    mount "$@" "$mount_point" || fail "cannot mount $* on $mount_point (needs mount rights: CAP_SYS_ADMIN)"
    mounted="$mount_point $mounted"
}

# mount_system ROOT: the kernel's file systems a build or a test inside ROOT needs.
mount_system() {
    mount_in "$1" proc -t proc proc
    mount_in "$1" dev --bind /dev
    mount_in "$1" dev/pts --bind /dev/pts
    mount_in "$1" dev/shm -t tmpfs tmpfs
}

# unmount_all: undoes every mount_in, innermost first.
unmount_all() {
    for mount_point in ${mounted:-}; do
        umount "$mount_point" 2>/dev/null || umount -l "$mount_point" 2>/dev/null || true
    done
    mounted=
}

# in_root ROOT COMMAND: runs the shell COMMAND as root inside ROOT in a clean environment, as a
# new root login has, without the host's locale or display, plus the variables given after it
# as NAME=VALUE.
in_root() {
    in_root_dir=$1
    in_root_command=$2
    shift 2
    chroot "$in_root_dir" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" \
        /bin/sh -c "$in_root_command"
}
