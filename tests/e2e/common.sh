# shellcheck shell=bash disable=SC2034 # the variables here are for the scripts that source it
# What the end-to-end scripts of the Linux and the Windows program share,
# sourced by tests/e2e/lib.sh and tests/windows/lib.sh: a scratch directory
# cleaned up on exit, the checks and the verdict, the app started from a
# private copy, its window found on the X server (Wine's windows are X11
# windows too), its caption read, the app closed, and the null sink's
# recording. The lib.sh of each system says what lies beside the executable
# (VELTO_BESIDE) and what runs it (VELTO_RUNNER). Times are wall-clock
# milliseconds.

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

# The files the app loads from beside its executable, by name, and the
# command its own system runs it with (none on Linux, wine for Velto.exe).
VELTO_BESIDE=()
VELTO_RUNNER=()

# copy_velto BINARY TARGET: copies the app to TARGET with the files of
# VELTO_BESIDE that lie beside BINARY.
copy_velto() {
    local file
    cp "$1" "$2" || return 1
    for file in "${VELTO_BESIDE[@]}"; do
        file="$(dirname "$1")/$file"
        [ ! -e "$file" ] || cp "$file" "$(dirname "$2")/" || return 1
    done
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
# language does not leak in (Wine takes the Windows user language from them),
# and the given arguments, through VELTO_RUNNER. The runner becomes the app's
# process (wine becomes the Windows process), so VELTO_PID is the process that
# owns the window and whose exit status is the app's.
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
    (cd "$dir" && exec env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LANG "${vars[@]}" "${VELTO_RUNNER[@]}" "$binary" "${args[@]}") \
        >>"$WORK/velto.log" 2>&1 &
    watch_velto $!
}

# watch_velto PID: the app's process, started by start_velto or by a script
# in a way of its own, is the one the helpers below look at, and is ended
# on exit if it still runs.
watch_velto() {
    VELTO_PID=$1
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

# wait_velto_exit [MS]: waits for the app to exit, killing it after MS
# (5000 unless told); CLOSE_STATUS is its exit status, 137 if it was killed.
CLOSE_STATUS=""
wait_velto_exit() {
    poll "${1:-5000}" gone "$VELTO_PID" || kill -KILL "$VELTO_PID" 2>/dev/null
    wait "$VELTO_PID"
    CLOSE_STATUS=$?
}

# Sends the window manager's close key to the main window and waits for the
# app to exit, as wait_velto_exit.
close_velto() {
    activate "$VELTO_WIN"
    xdotool key --clearmodifiers alt+F4
    wait_velto_exit
}

# Sends the app SIGTERM, as a logout does, and waits for it to exit, as
# wait_velto_exit.
terminate_velto() {
    kill -TERM "$VELTO_PID"
    wait_velto_exit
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

