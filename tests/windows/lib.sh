# shellcheck shell=bash disable=SC2034 # the variables here are for the scripts that source it
# Shared by the end-to-end scripts of the Windows program (sourced, not run):
# all of tests/e2e/common.sh, with the app run by wine, and what only Wine
# has: its prefix, Windows paths, the window's pictures and typing.
#
# They run inside tests/e2e/session like the Linux ones, and need WINEPREFIX
# naming a prepared prefix (Windows 10) whose wineserver is already up, as
# `make test-windows` arranges: a first Wine process started from here would
# leave Wine's services holding CTest's output pipe. By hand:
#   WINEPREFIX=/tmp/p WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i
#   WINEPREFIX=/tmp/p wine winecfg -v win10
#   WINEPREFIX=/tmp/p wineserver -p; WINEPREFIX=/tmp/p wine wineboot   (output to /dev/null)
#   tests/e2e/session bash tests/windows/window build-windows/Velto.exe

# shellcheck source=tests/e2e/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/common.sh"

if [ -z "${WINEPREFIX:-}" ] || [ ! -d "$WINEPREFIX/drive_c" ]; then
    die "WINEPREFIX must name a prepared Wine prefix with its wineserver running (make test-windows provides one)"
fi
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer prompt, should Wine think of one.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# A program's first start from a new folder makes Wine set up its process
# afresh; on a loaded machine that alone has taken over 10 s.
MAIN_WINDOW_WAIT_S=30

# The caption at rest starts with the title in the user's language.
TITLE_EN="Countdown timer ("
TITLE_RU="Таймер обратного отсчёта ("
IDLE='^Countdown timer \('

# Client coordinates of the controls.
MINUTES_LEFT=(138 47)
SECONDS_FIELD=(300 47)
START_PICTURE=(404 52)
BELL_PICTURE=(404 108)

# Velto.exe has nothing beside it to copy; wine runs it.
VELTO_RUNNER=(wine)

# The Unix path of a Windows path, %VARIABLES% expanded, without the
# prefix's dosdevices links.
unix_path() {
    local win=$1 unix
    # cmd would quote a path with spaces on its way through echo.
    [[ "$win" != *%* ]] || win=$(wine cmd /c echo "$win" 2>/dev/null | tr -d '\r')
    unix=$(winepath -u "$win" 2>/dev/null) && [ -n "$unix" ] && realpath -m "$unix"
}

# The client area as an image file: the whole 444x130 window.
screenshot() {
    import -window "$1" "$2" 2>>"$WORK/import.log"
}

# How many strongly red pixels the three digit fields show (they lie in the
# left 366x95 of the client area; the pictures to their right are left out).
red_digit_pixels() {
    convert "$1" -crop 366x95+0+0 +repage txt:- |
        awk -F'[(),]' 'NR > 1 && $3 >= 180 && $4 <= 70 && $5 <= 70 { n++ } END { print n + 0 }'
}

# Keys to the focused window, a little apart as a person types.
keys() { xdotool key --clearmodifiers --delay 80 "$@"; }
