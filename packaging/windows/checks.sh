# shellcheck shell=sh disable=SC2034  # the variables belong to the sourcing script
# What the Windows checks share, sourced after tools/lib.sh:
#   . "$root/packaging/windows/checks.sh"

# windows_build [BUILD_DIR]: the Windows build a check was given (build-windows/ in the source
# tree where none was), made absolute, and what CMake wrote down of it (package-facts). Sets
# `build`, `version`, `title` (the program's name, which its main window, its Start-menu entry
# and its uninstall entry carry), `publisher`, `qt` (the Qt for Windows it was built with) and
# `msi`; fails where it is no Windows build or has no MSI.
windows_build() {
    build=$(build_folder "${1:-}" build-windows)
    windows_facts=$build/packaging/windows/package-facts
    [ -f "$windows_facts" ] || fail "$build is no Windows build (packaging/windows/build makes one)"
    version=$(windows_fact version)
    title=$(windows_fact name)
    publisher=$(windows_fact publisher)
    qt=$(windows_fact qt)
    msi=$build/natoceni-$version-x64.msi
    [ -f "$msi" ] || fail "$msi is missing (packaging/windows/build makes it)"
}
windows_fact() {
    sed -n "s/^$1=//p" "$windows_facts"
}

# windows_screen_check WINDOWS_BUILD SCREEN: the arguments of a check that packaging/windows/check
# runs on its X server, whose screen Xvfb keeps in the file SCREEN: windows_build, and sets
# `screen` and `shots`, the folder the check's screenshots go to.
windows_screen_check() {
    [ $# -eq 2 ] || { echo "usage: $0 WINDOWS_BUILD SCREEN" >&2; exit 2; }
    windows_build "$1"
    screen=$2
    shots=$build/screenshots
    mkdir -p "$shots"
}
