# shellcheck shell=bash
# Sourced by bench/startup and bench/memory: builds the two bare windows they
# compare the timer with, from bench/bare-window.cpp, into build/bench (again
# only when the source changed), and makes a private copy of the timer, which
# keeps Velto.ini beside its executable, so the runs neither read one from
# the build nor leave one there. Sets BARE, BARE_LINKED, VELTO and WORKDIR.

bench_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bench_repo=$(cd "$bench_here/.." && pwd)

# prepare_programs PATH/TO/velto
prepare_programs() {
    local velto out
    velto=$(readlink -f "$1")
    [ -x "$velto" ] || { echo "no binary at $1" >&2; return 1; }
    out=$bench_repo/build/bench
    mkdir -p "$out" || return 1
    BARE=$out/bare-window
    BARE_LINKED=$out/bare-window-linked
    if [ ! -x "$BARE" ] || [ ! -x "$BARE_LINKED" ] || [ "$bench_here/bare-window.cpp" -nt "$BARE" ] ||
        [ "$bench_here/bare-window.cpp" -nt "$BARE_LINKED" ]; then
        echo "building the bare windows into $out"
        # shellcheck disable=SC2046 # the flags are words
        g++ -std=c++17 -O2 -fPIC -o "$BARE" "$bench_here/bare-window.cpp" \
            $(pkg-config --cflags --libs Qt6Widgets) || return 1
        # --no-as-needed: the modules are loaded even though nothing uses them.
        # shellcheck disable=SC2046
        g++ -std=c++17 -O2 -fPIC -o "$BARE_LINKED" "$bench_here/bare-window.cpp" \
            -Wl,--no-as-needed $(pkg-config --cflags --libs Qt6Widgets Qt6DBus Qt6Multimedia) ||
            return 1
    fi
    WORKDIR=$(mktemp -d "${TMPDIR:-/tmp}/velto-bench.XXXXXX") || return 1
    # shellcheck disable=SC2064 # expanded now, on purpose
    trap "rm -rf '$WORKDIR'" EXIT
    VELTO=$WORKDIR/velto
    # With the sound module it loads once it has painted: the build's, beside
    # it, or an installed one.
    local module
    for module in "$(dirname "$velto")/libvelto-sound.so" "$(dirname "$velto")"/../lib/*/velto/libvelto-sound.so \
        "$(dirname "$velto")/../lib/velto/libvelto-sound.so" ""; do
        [ -f "$module" ] && break
    done
    [ -n "$module" ] || { echo "no libvelto-sound.so beside $velto or installed for it" >&2; return 1; }
    cp "$velto" "$module" "$WORKDIR/" || return 1
}

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
