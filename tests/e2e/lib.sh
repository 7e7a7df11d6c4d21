# shellcheck shell=bash disable=SC2034 # the variables here are for the scripts that source it
# Shared by the end-to-end scripts of the Linux program (sourced, not run):
# all of tests/e2e/common.sh, and what only Linux has: the sound module beside
# the binary, the D-Bus monitor, the recorder of error boxes, a folder made
# read-only and the test notification server.

# shellcheck source=tests/e2e/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The module that plays the sounds, which the app loads from beside itself.
SOUND_MODULE=libvelto-sound.so
VELTO_BESIDE=("$SOUND_MODULE")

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
