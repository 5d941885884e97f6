#!/usr/bin/env bash
# What one start of the program costs, from exec to idle: callgrind's count of
# instructions (the dynamic loader's relocations and symbol look-ups included)
# until the window is shown and the process waits for events, and its peak
# resident memory. Runs under its own Xvfb.
#
#   bench/start_instructions.sh [PROGRAM]
#
# PROGRAM is build/app/orvanume by default. Needs valgrind, Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

program=$(readlink -f "${1:-build/app/orvanume}")
[ -x "$program" ] || { echo "no $program: build it first" >&2; exit 2; }
out=$(mktemp -d)
xvfb_pid=""
program_pid=""
finish() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$out"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" 2>/dev/null &
xvfb_pid=$!
until [ -s "$out/display" ]; do sleep 0.05; done
export DISPLAY=":$(cat "$out/display")"

# cpu_ticks PID: the process's user and system time so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# start COMMAND...: runs it with a fresh settings folder and returns once its
# window is shown and it spends no CPU time between two looks a tenth of a
# second apart.
start() {
    HOME="$out" XDG_CONFIG_HOME="$out" "$@" 2>"$out/stderr" &
    program_pid=$!
    xdotool search --sync --onlyvisible --name '^ORVA NUMERIKA$' >/dev/null
    local before after
    after=$(cpu_ticks "$program_pid")
    while true; do
        before=$after
        sleep 0.1
        after=$(cpu_ticks "$program_pid")
        [ "$before" = "$after" ] && break
    done
}

start valgrind --tool=callgrind --callgrind-out-file="$out/start.out" "$program"
callgrind_control --dump "$program_pid" >/dev/null 2>&1
until ls "$out"/start.out.* >/dev/null 2>&1; do sleep 0.05; done
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=""
instructions=$(sed -n 's/^summary: \([0-9]*\).*/\1/p' "$out"/start.out.* | head -1)
printf 'exec to idle: %d instructions\n' "$instructions"

start "$program"
printf 'peak resident memory: %s kB\n' "$(awk '/^VmHWM/{print $2}' "/proc/$program_pid/status")"
