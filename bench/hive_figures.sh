#!/bin/sh
# The settings store's figures at full size, beside the test suite's smaller checks of the
# same kind: SIGKILLs during writes of a small and a 3 MB hive, eight writers at once, the
# parse benchmark, and the program itself run against each kind of bad hive file.
#
#   bench/hive_figures.sh [BUILD_FOLDER [PART]]   (default: build, all)
#
# PART is one of kill, writers, bench, files or all.
#
# The bad files are tried with the program's headless build (tests/app/headless/orvanume),
# which clicks Aleph, switches the colour mode once in the About box and exits, so that it
# both reads and stores its setting. Each prints what the screen showed, the exit status,
# the time it took and what the program wrote on standard error. Runs as root use the
# "nobody" user for the read-only case and an unknown user id for the one without a home.
set -u
build=$(cd "${1:-build}" && pwd)
part=${2:-all}
wanted() { [ "$part" = all ] || [ "$part" = "$1" ]; }
program="$build/tests/app/headless/orvanume"
stress="$build/bench/hive_stress"
work=$(mktemp -d "${TMPDIR:-/tmp}/orva-figures-XXXXXX")
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT

if wanted kill; then
    echo "== SIGKILLs during writes"
    "$stress" kill 200 4
    "$stress" kill 200 1048576
    echo
fi
if wanted writers; then
    echo "== Concurrent writers"
    "$stress" writers 8 1000
    echo
fi
if wanted bench; then
    echo "== Parse benchmark"
    "$build/bench/hive_parse_bench" --benchmark_counters_tabular=true 2>/dev/null |
        grep -E '^(BM_|-|Benchmark)'
    echo
fi
wanted files || exit 0

header='Windows Registry Editor Version 5.00'
options='[HKEY_CURRENT_USER\Software\ORVANUME\orvanume\NUME_Options]'
# The program reads copies of the glyph strips it recognises, where any user may read them.
mkdir -p "$work/art" && cp "$build"/art/*.bmp "$work/art/" && chmod -R a+rX "$work/art"
chmod 755 "$work"

# try NAME HIVE_PATH [PREFIX ...] -- runs the program once with the hive at HIVE_PATH
# (none when empty), through the PREFIX command (env, setpriv) when one is given.
try() {
    name=$1 hive=$2
    shift 2
    printf '== %s\n' "$name"
    start=$(date +%s.%N)
    "$@" env ORVA_TEST_ART_DIR="$work/art" ORVA_WIN32_USER_HIVE="$hive" \
        timeout 60 "$program" 1 >"$work/out" 2>"$work/err"
    status=$?
    end=$(date +%s.%N)
    printf '   shown: %s; exit status %s; %s s\n' "$(tr '\n' ' ' <"$work/out" | sed 's/ $//')" \
        "$status" "$(awk "BEGIN { printf \"%.1f\", $end - $start }")"
    sed 's/^/   stderr: /' "$work/err"
    [ -s "$work/err" ] || echo "   stderr: (nothing)"
}

# after TEXT -- what is left, said by the caller.
after() { printf '   after: %s\n' "$*"; }

fresh() { rm -rf "$work/h" && mkdir -p "$work/h" && echo "$work/h/user.reg"; }

h=$(fresh); mkfifo "$h"
try "a named pipe as the hive" "$h"
after "$(stat -c %F "$h")"

try "/dev/zero as the hive" /dev/zero
after "$(stat -c %F /dev/zero)"

h=$(fresh); truncate -s 17M "$h"
try "a 17 MiB file as the hive" "$h"
after "$(stat -c '%s bytes' "$h")"

h=$(fresh); printf '%s\n\n%s\n"ColorMode"=dword:00000000\n' "$header" "$options" >"$h"
flock "$h.lock" sleep 600 &
holder=$!
sleep 0.2
try "the lock held by another program (flock user.reg.lock sleep 600)" "$h"
kill $holder 2>/dev/null; wait $holder 2>/dev/null
after "ColorMode still $(grep -o 'dword:[0-9a-f]*' "$h")"

h=$(fresh); printf '%s\n\n%s\n"ColorMode"=dword:00000000\n' "$header" "$options" >"$h"
echo "somebody else's file" >"$work/h/elsewhere"
ln -s "$work/h/elsewhere" "$h.lock"
try "the lock file a planted symbolic link" "$h"
after "ColorMode still $(grep -o 'dword:[0-9a-f]*' "$h"); elsewhere holds \"$(cat "$work/h/elsewhere")\""

h=$(fresh); mkdir "$work/h/real"; ln -s real/user.reg "$h"
try "a dangling link to a file in a folder that exists" "$h"
after "$(stat -c %F "$h") to $(readlink "$h"); $(grep -o '"ColorMode"=dword:[0-9a-f]*' "$work/h/real/user.reg")"

h=$(fresh); ln -s missing/user.reg "$h"
try "a dangling link into a folder that does not exist" "$h"
after "$(stat -c %F "$h") to $(readlink "$h"); missing/ $( [ -e "$work/h/missing" ] && echo made || echo not made)"

h=$(fresh); printf '%s\n\n%s\n"ColorMode"=dword:0000000\n' "$header" "$options" >"$h"
try "ColorMode=dword:0000000 (a stored 0 cut short)" "$h"
after "$(ls "$work/h" | tr '\n' ' ')"

h=$(fresh); printf '%s\n\n%s' "$header" "[HKEY_CURRENT_USER\\Software\\ORVA" >"$h"
try "a hive cut short in a section header" "$h"
after "$(ls "$work/h" | tr '\n' ' ')"

: >"$(fresh)"
try "an empty hive" "$work/h/user.reg"
after "$(ls "$work/h" | tr '\n' ' ')"

if [ "$(id -u)" = 0 ]; then as_nobody="setpriv --reuid=nobody --regid=nogroup --clear-groups"; else as_nobody=""; fi
h=$(fresh); printf '%s\n\n%s\n"ColorMode"=dword:00000000\n' "$header" "$options" >"$h"
[ -n "$as_nobody" ] && chown -R nobody "$work/h"
chmod 400 "$h"
try "a read-only hive" "$h" $as_nobody
after "ColorMode still $(grep -o 'dword:[0-9a-f]*' "$h")"

echo "not a folder" >"$work/config"
try "XDG_CONFIG_HOME naming a file" "" env XDG_CONFIG_HOME="$work/config"

if [ "$(id -u)" = 0 ]; then
    try "no home folder (an unknown user, HOME unset)" "" env -u HOME -u XDG_CONFIG_HOME \
        setpriv --reuid=54321 --regid=54321 --clear-groups
fi

h=$(fresh)
try "ORVA_FONT naming a missing file" "$h" env ORVA_FONT=/nonexistent/font.ttf
