# shellcheck shell=bash disable=SC2034 # the variables here are for the scripts that source it
# Shared by the end-to-end scripts (sourced, not run): a scratch directory,
# starting and closing the app, reading its window, clicking, the D-Bus
# monitor and recording the null sink. Times are wall-clock milliseconds.

set -uo pipefail

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO=$(cd "$E2E_DIR/../.." && pwd)
SOUNDS="$REPO/resources/sounds"

# These scripts click and type: never on a real desktop.
if [ -z "${VELTO_E2E_SESSION:-}" ]; then
    echo "SKIP: run inside tests/e2e/session (it provides X, D-Bus and PulseAudio)" >&2
    exit 77
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/velto-e2e.XXXXXX") || exit 1
BG_PIDS=()
E2E_MAIN=$BASHPID

# Whether a process is still running: one that has exited but was not waited
# for yet is still there, as a zombie.
alive() {
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)
    [ -n "$state" ] && [ "$state" != Z ]
}
gone() { ! alive "$1"; }

e2e_cleanup() {
    local pid
    # A background subshell that gets killed runs the EXIT trap too.
    [ "$BASHPID" = "$E2E_MAIN" ] || return 0
    for pid in "${BG_PIDS[@]}"; do
        kill -TERM "$pid" 2>/dev/null
    done
    for pid in "${BG_PIDS[@]}"; do
        for _ in $(seq 1 20); do
            alive "$pid" || break
            sleep 0.05
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    # Scripts may leave a folder read-only, as an installed one is.
    chmod -R u+w "$WORK" 2>/dev/null
    rm -rf "$WORK"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

FAILURES=0
# A failed check is reported and counted; the script goes on so one run shows
# everything that is wrong. die stops at once where going on makes no sense.
check_fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}
die() {
    echo "FAIL: $*" >&2
    exit 1
}
pass() { echo "ok: $*"; }
# A case this machine cannot run is reported, and makes the whole script end
# as skipped (77) unless a check failed: never as a silent pass.
SKIPPED=()
skip_case() {
    echo "SKIP: $*"
    SKIPPED+=("$*")
}
finish() {
    if [ "$FAILURES" -gt 0 ]; then
        echo "$FAILURES check(s) failed" >&2
        exit 1
    fi
    if [ "${#SKIPPED[@]}" -gt 0 ]; then
        echo "the checks that ran passed; skipped, so not passed: ${#SKIPPED[@]} case(s):"
        printf '  %s\n' "${SKIPPED[@]}"
        exit 77
    fi
    echo "all checks passed"
    exit 0
}

now_ms() {
    local t=${EPOCHREALTIME/./}
    echo "${t:0:-3}"
}

# Polls a command until it succeeds or the time is up.
poll() {
    local timeout_ms=$1
    shift
    local end=$(($(now_ms) + timeout_ms))
    while ! "$@"; do
        [ "$(now_ms)" -ge "$end" ] && return 1
        sleep 0.02
    done
    return 0
}

# ---- the app -------------------------------------------------------------

VELTO_PID=""
VELTO_WIN=""

# The module that plays the sounds, which the app loads from beside itself.
SOUND_MODULE=libvelto-sound.so

# copy_velto BINARY TARGET: copies the app to TARGET with its sound module,
# where it has one (the Windows program has none).
copy_velto() {
    local module
    module="$(dirname "$1")/$SOUND_MODULE"
    cp "$1" "$2" && { [ ! -e "$module" ] || cp "$module" "$(dirname "$2")/"; }
}

# The app keeps Velto.ini beside its executable, so a script runs its own
# copy of the binary in $WORK: its starts share their settings as a user's
# would, but no other script sees them and none land in the build tree.
private_copy() {
    local binary=$1 copy
    case $binary in "$WORK"/*)
        echo "$binary"
        return
        ;;
    esac
    copy="$WORK/bin/$(basename "$binary")"
    if [ ! -x "$copy" ]; then
        mkdir -p "$WORK/bin" && copy_velto "$binary" "$copy" || return 1
    fi
    echo "$copy"
}

# start_velto BINARY DIR [VAR=VALUE...] [-- ARGUMENT...]: starts a private
# copy of the app in DIR with only the given locale variables, so the caller's
# language does not leak in, and the given arguments.
start_velto() {
    local binary=$1 dir=$2 vars=() args=()
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        vars+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift && args=("$@")
    [[ "$binary" == /* ]] || binary="$PWD/$binary"
    binary=$(private_copy "$binary") || die "cannot copy $binary into $WORK/bin"
    (cd "$dir" && exec env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LANG "${vars[@]}" "$binary" "${args[@]}") \
        >>"$WORK/velto.log" 2>&1 &
    VELTO_PID=$!
    BG_PIDS+=("$VELTO_PID")
    VELTO_WIN=""
}

# The visible top-level windows of the app, one "id<TAB>title" per line.
velto_windows() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$VELTO_PID" 2>/dev/null); do
        printf '%s\t%s\n' "$w" "$(caption "$w")"
    done
}

# Waits for the main window (the one not titled "Timer", the error box's
# title) and sets VELTO_WIN. Returns 1 after MAIN_WINDOW_WAIT_S seconds
# (default 10) or when the app exited.
wait_main_window() {
    local end=$(($(now_ms) + ${MAIN_WINDOW_WAIT_S:-10} * 1000)) w title
    while [ "$(now_ms)" -lt "$end" ]; do
        alive "$VELTO_PID" || return 1
        while IFS=$'\t' read -r w title; do
            [ -n "$w" ] && [ "$title" != "Timer" ] && {
                VELTO_WIN=$w
                return 0
            }
        done < <(velto_windows)
        sleep 0.05
    done
    return 1
}

# Why wait_main_window found no main window, for a failure message.
no_window_reason() {
    if alive "$VELTO_PID"; then
        echo "no main window within ${MAIN_WINDOW_WAIT_S:-10} s; windows: $(velto_windows | tr '\n' ' ')"
    else
        wait "$VELTO_PID"
        echo "the app exited with status $? before showing its window; output: $(tail -n 5 "$WORK/velto.log")"
    fi
}

# Sends the window manager's close key to the main window and waits for the
# app to exit; CLOSE_STATUS is its exit status, 137 if it had to be killed
# after 5 s.
CLOSE_STATUS=""
close_velto() {
    activate "$VELTO_WIN"
    xdotool key --clearmodifiers alt+F4
    poll 5000 gone "$VELTO_PID" || kill -KILL "$VELTO_PID" 2>/dev/null
    wait "$VELTO_PID"
    CLOSE_STATUS=$?
}

# Gives a window the keyboard focus through the window manager.
activate() {
    timeout 3 xdotool windowactivate --sync "$1" >/dev/null 2>&1
}

caption() {
    LC_ALL=C.UTF-8 xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null |
        sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

net_wm_state() {
    LC_ALL=C.UTF-8 xprop -id "$1" -notype _NET_WM_STATE 2>/dev/null
}
# The window manager's ICCCM state of window $1 (Normal, Iconic), and whether
# the X server shows it (IsViewable, IsUnMapped).
wm_state() { LC_ALL=C xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: \([A-Za-z]*\).*/\1/p'; }
map_state() { LC_ALL=C xwininfo -id "$1" 2>/dev/null | sed -n 's/.*Map State: \([A-Za-z]*\).*/\1/p'; }

# wait_caption WIN REGEX TIMEOUT_MS: 0 when the caption matches in time.
caption_matches() { [[ "$(caption "$1")" =~ $2 ]]; }
wait_caption() { poll "$3" caption_matches "$1" "$2"; }

# Clicks at client coordinates of the window. (No --sync: it waits for the
# pointer to move, forever when it is already there.)
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Logs every change of the caption and of _NET_WM_STATE, one
# "ms property = value" line each, for as long as the window lives.
spy_window() {
    local win=$1 log=$2
    stdbuf -oL xprop -spy -id "$win" -notype _NET_WM_NAME _NET_WM_STATE \
        > >(while IFS= read -r line; do
            t=${EPOCHREALTIME/./}
            printf '%s %s\n' "${t:0:-3}" "$line"
        done >"$log") 2>/dev/null &
    BG_PIDS+=($!)
    # Back once the spy has printed the values it found: it hears changes
    # from then on, so a change made right after this call is not missed.
    poll 3000 test -s "$log"
}

# ---- D-Bus ---------------------------------------------------------------

# Starts recording the launcher-entry signals into FILE; returns when the
# monitor is listening.
start_dbus_monitor() {
    local log=$1
    dbus-monitor --session "type='signal',interface='com.canonical.Unity.LauncherEntry'" \
        >"$log" 2>&1 &
    BG_PIDS+=($!)
    poll 5000 grep -q NameAcquired "$log" || die "dbus-monitor did not start: $(cat "$log")"
}

# One line per launcher-entry signal in a dbus-monitor log:
#   ms path member uri key=value...
launcher_updates() {
    awk '
    function flush() { if (line != "") print line; line = "" }
    /^signal / {
        flush()
        keep = ($0 ~ /interface=com\.canonical\.Unity\.LauncherEntry;/)
        if (!keep) next
        match($0, /time=[0-9.]+/); t = substr($0, RSTART + 5, RLENGTH - 5)
        match($0, /path=[^;]*/); path = substr($0, RSTART + 5, RLENGTH - 5)
        match($0, /member=[A-Za-z]*/); member = substr($0, RSTART + 7, RLENGTH - 7)
        split(t, p, "."); line = p[1] substr(p[2] "000", 1, 3) " " path " " member
        first = 1
        next
    }
    !keep { next }
    /^   string "/ && first { s = $0; sub(/^ *string "/, "", s); sub(/"$/, "", s); line = line " " s; first = 0; next }
    /^ *string "/ { key = $0; sub(/^ *string "/, "", key); sub(/"$/, "", key); next }
    /variant/ { line = line " " key "=" $NF }
    END { flush() }' "$1"
}

# ---- sound ---------------------------------------------------------------

# The null sink's monitor is recorded as 16 kHz mono 16-bit: 32 bytes a ms.
REC_FMT=(-t raw -r 16000 -e signed -b 16 -c 1)
REC_PID=""
REC_T0=""  # wall-clock ms of the recording's first sample

rec_start() {
    local raw=$1 size
    : >"$raw"
    parec -d velto_null.monitor --format=s16le --rate=16000 --channels=1 \
        --latency-msec=10 >"$raw" 2>>"$WORK/parec.log" &
    REC_PID=$!
    BG_PIDS+=("$REC_PID")
    poll 3000 test -s "$raw" || die "the recording of the null sink does not start: $(cat "$WORK/parec.log")"
    # Anchor the recording on the clock: what has arrived so far ends now.
    size=$(stat -c %s "$raw")
    REC_T0=$(($(now_ms) - size / 32))
}

rec_stop() {
    # What the server still holds for us takes a moment to arrive.
    sleep 0.2
    kill -TERM "$REC_PID" 2>/dev/null
    wait "$REC_PID" 2>/dev/null
}

# sound_profile RAW: "ms band total peak" for each 5 ms window (ms from the
# first sample), band being the RMS of the 2.0-2.4 kHz band, total the RMS of
# the whole signal and peak its largest magnitude, all on a 0..1 scale.
sound_profile() {
    paste <(sox "${REC_FMT[@]}" "$1" -t dat - sinc 2000-2400 2>/dev/null | grep -v '^;' | tr -d '\r') \
        <(sox "${REC_FMT[@]}" "$1" -t dat - 2>/dev/null | grep -v '^;' | tr -d '\r') |
        awk '{
            w = int((NR - 1) / 80)
            band[w] += $2 * $2; all[w] += $4 * $4
            v = $4 < 0 ? -$4 : $4
            if (v > peak[w]) peak[w] = v
            if (w > last) last = w
        }
        END { for (i = 0; i <= last; i++) printf "%d %.4f %.4f %.4f\n", i * 5, sqrt(band[i] / 80), sqrt(all[i] / 80), peak[i] }'
}

# tone_bursts PROFILE FROM TO: the bursts of 2.2 kHz tone between FROM and TO
# (profile ms), "start_ms length_ms" each. A tone window is loud in the band
# and holds at least half of the window's energy there; a gap of up to three
# windows (an output that ran dry for a moment, as Wine's once did at the
# first burst) does not split a burst. Bursts under 15 ms are left out: the
# band filter rings for a moment around any click.
tone_bursts() {
    awk -v from="$2" -v to="$3" '
    function flush() { if (start != "" && lastTone + 5 - start >= 15) print start, lastTone + 5 - start }
    $1 < from || $1 >= to { next }
    $2 >= 0.03 && $2 * $2 >= 0.5 * $3 * $3 {
        if (start == "" || $1 - lastTone > 20) { flush(); start = $1 }
        lastTone = $1
    }
    END { flush() }' "$1"
}

# clicks PROFILE FROM TO: the ms of each click between FROM and TO: a loud peak
# with most of its energy outside the tone band. Windows less than 50 ms
# apart belong to the same click.
clicks() {
    awk -v from="$2" -v to="$3" '
    $1 < from || $1 >= to { next }
    $4 >= 0.3 && $2 * $2 < 0.25 * $3 * $3 {
        if (last == "" || $1 - last >= 50) print $1
        last = $1
    }' "$1"
}

# The noise floor: the median RMS of all windows, at least 0.001.
noise_floor() {
    awk '{ print $3 }' "$1" | sort -g | awk '{ v[NR] = $1 } END { m = NR ? v[int((NR + 1) / 2)] : 0; printf "%.4f\n", m < 0.001 ? 0.001 : m }'
}

# The largest peak between FROM and TO.
max_peak() {
    awk -v from="$2" -v to="$3" '$1 >= from && $1 < to && $4 > m { m = $4 } END { printf "%.4f\n", m + 0 }' "$1"
}

# ---- error boxes ---------------------------------------------------------

# What each error box of the app says. The box draws its text itself, so it
# cannot be read from the X server; instead a small library preloaded into the
# app records the arguments of the message-box constructor the app calls for
# its box, one "title<TAB>text" line per box, in the file named by
# VELTO_E2E_BOX_LOG. build_box_spy compiles it once into $WORK and sets
# BOX_SPY; start the app with LD_PRELOAD=$BOX_SPY VELTO_E2E_BOX_LOG=FILE.
BOX_SPY=""
build_box_spy() {
    [ -n "$BOX_SPY" ] && return 0
    cat >"$WORK/box_spy.cpp" <<'CPP'
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

class QWidget;

// QMessageBox::QMessageBox(Icon, const QString &title, const QString &text,
// StandardButtons, QWidget *parent, Qt::WindowFlags): the enum and the two
// flag sets travel as ints.
#define CTOR _ZN11QMessageBoxC1ENS_4IconERK7QStringS3_6QFlagsINS_14StandardButtonEEP7QWidgetS4_IN2Qt10WindowTypeEE
extern "C" void CTOR(void *self, int icon, const QString &title, const QString &text, int buttons,
                     QWidget *parent, int flags)
{
    using Ctor = void (*)(void *, int, const QString &, const QString &, int, QWidget *, int);
    static const auto real = reinterpret_cast<Ctor>(dlsym(RTLD_NEXT, __func__));
    if (const char *log = std::getenv("VELTO_E2E_BOX_LOG")) {
        if (FILE *f = std::fopen(log, "a")) {
            QString line = title + QLatin1Char('\t') + text;
            line.replace(QLatin1Char('\n'), QLatin1Char(' '));
            std::fprintf(f, "%s\n", line.toUtf8().constData());
            std::fclose(f);
        }
    }
    real(self, icon, title, text, buttons, parent, flags);
}
CPP
    # shellcheck disable=SC2046 # the flags are words
    g++ -std=c++17 -O1 -shared -fPIC -o "$WORK/box_spy.so" "$WORK/box_spy.cpp" \
        $(pkg-config --cflags --libs Qt6Core) -ldl 2>"$WORK/box_spy.log" ||
        die "cannot build the error-box recorder: $(cat "$WORK/box_spy.log")"
    BOX_SPY=$WORK/box_spy.so
}

# The first visible window titled "Timer" (the error box) of the app, if any.
error_box() {
    velto_windows | awk -F'\t' '$2 == "Timer" { print $1; exit }'
}

# Makes the folder $1 one the app cannot write in; returns 1 where that cannot
# be done. Permission bits do not stop root: then a read-only mount covers the
# folder, in a mount namespace of the app's own so that nothing outlives it,
# through WRAP, which goes before the app's command (start_velto's last words).
WRAP=()
read_only() {
    if [ "$(id -u)" != 0 ]; then
        chmod 0555 "$1"
        return 0
    fi
    mkdir -p "$WORK/probe"
    unshare --mount --propagation private \
        sh -c 'mount -t tmpfs -o ro tmpfs "$0" && ! touch "$0/x" 2>/dev/null' "$WORK/probe" \
        2>/dev/null || return 1
    # Entered again after the mount, as a shell started there would.
    WRAP=(unshare --mount --propagation private
        sh -c 'mount -t tmpfs -o ro,mode=0755 velto-ro "$PWD" && cd "$PWD" && exec "$0" "$@"')
}

# ---- the notification server ---------------------------------------------

# Debian's Python, which has the D-Bus and GLib modules of its packages.
NOTIFY_PYTHON=/usr/bin/python3

# Exits with SKIP when the test notification server cannot run here.
need_notify_server() {
    "$NOTIFY_PYTHON" -c 'import dbus, dbus.mainloop.glib, dbus.service; from gi.repository import GLib' \
        2>/dev/null || {
        echo "SKIP: the test notification server needs python3-dbus and python3-gi"
        exit 77
    }
}

# Starts the recording notification server (notify-server.py) on the session
# bus, its record going to FILE; returns when it owns its name.
NOTIFY_PID=""
start_notify_server() {
    local log=$1
    "$NOTIFY_PYTHON" "$E2E_DIR/notify-server.py" >"$log" 2>&1 &
    NOTIFY_PID=$!
    BG_PIDS+=("$NOTIFY_PID")
    poll 5000 grep -q ' ready$' "$log" || die "the notification server did not start: $(cat "$log")"
}

# The Notify lines of a server record, and the id of the last one.
notifications() { grep ' Notify ' "$1"; }
last_notification_id() { notifications "$1" | tail -n 1 | sed -n 's/.* Notify id=\([0-9]*\) .*/\1/p'; }

# invoke_action ID KEY: what a click on the notification's button does: the
# server sends ActionInvoked for it.
invoke_action() {
    dbus-send --session --print-reply --dest=org.freedesktop.Notifications \
        /org/freedesktop/Notifications org.velto.TestNotificationServer.InvokeAction \
        "uint32:$1" "string:$2" >/dev/null
}

# check_notification LINE WHAT: the checks of one Notify line for an alarm of
# the given body (English texts, critical, the icon by name and as pixels).
check_notification() {
    local line=$1 body=$2 want
    for want in "app=Velto" "icon=velto" "summary=Time is up" "body=$body" \
        "actions=default|Stop the alarm|stop|Stop|restart|Restart" "timeout=0" "urgency:Byte:2" \
        "image-data:(iiibiiay):64x64,256,True,8,4,16384" "desktop-entry:String:velto"; do
        [[ "$line" == *"$want"* ]] || {
            check_fail "the notification lacks \"$want\": $line"
            return 1
        }
    done
    return 0
}
