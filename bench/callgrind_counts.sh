#!/usr/bin/env bash
# Instructions per operation of the calculator benchmarks, counted by
# callgrind (stable where times are not). Each counted benchmark runs a fixed
# number of operations, N and then 2N, and marks them so that callgrind
# collects inside the operations only; the difference divided by N is one
# operation, and whatever one run spends only once (the process's first
# start-up loads the font, say) cancels out.
#
#   bench/callgrind_counts.sh [BUILD_DIR] [--annotate]
#
# BUILD_DIR is a build with the benchmarks (BUILD_TESTING on), build-test by
# default. --annotate also prints the top functions of the 2N runs.
# Needs valgrind (setup.sh installs it).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

build=build-test
annotate=no
for arg in "$@"; do
    case "$arg" in
    --annotate) annotate=yes ;;
    *) build=$arg ;;
    esac
done
bench="$build/bench/calculator_bench"
[ -x "$bench" ] || { echo "no $bench: build the calculator_bench target first" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# instructions NAME ARG: callgrind's total of collected instructions for one
# counted benchmark run of ARG operations.
instructions() {
    local file="$out/$1.$2.out"
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$file" \
        "$bench" --benchmark_filter="^$1/$2/" >"$out/$1.$2.log" 2>&1 ||
        { cat "$out/$1.$2.log" >&2; exit 1; }
    grep -q "ERROR OCCURRED" "$out/$1.$2.log" && { cat "$out/$1.$2.log" >&2; exit 1; }
    local total
    total=$(sed -n 's/^summary: \([0-9]*\).*/\1/p' "$file")
    if [ -z "$total" ] || [ "$total" -eq 0 ]; then
        echo "callgrind collected nothing for $1/$2: was the benchmark built without valgrind's header?" >&2
        exit 1
    fi
    echo "$total"
}

# top MODE FILE COUNT: the first COUNT functions of callgrind_annotate,
# leaving out the frames above the program (the benchmark and its harness).
# callgrind_annotate's Perl warnings about inlined lines say nothing of the
# counts and are dropped.
top() {
    callgrind_annotate "$1" "$2" 2> >(grep -v '^Use of uninitialized value' >&2) |
        sed -n '/^Ir  *file:function/,$p' | sed 1,2d |
        grep -v -e libbenchmark -e ld-linux -e 'below main' -e libc-start -e '???:main ' \
            -e 'orva::bench::' -e '(anonymous namespace)::[A-Za-z]*Counted' \
            -e '(anonymous namespace)::PressAleph' -e '(anonymous namespace)::StartOnce' \
            -e '(anonymous namespace)::RunOperations' -e '(anonymous namespace)::RunCounted' |
        awk -v n="$3" 'NR <= n' | cut -c1-150 | sed 's/^/    /'
}

# report LABEL NAME N: runs N and 2N operations and prints one operation's
# instructions, and what the N run spent once on top of N operations (the
# first start-up's font loading, for one).
report() {
    local label=$1 name=$2 n=$3
    local once twice per
    once=$(instructions "$name" "$n")
    twice=$(instructions "$name" $((2 * n)))
    per=$(((twice - once) / n))
    printf '%-24s %10d instructions per operation (%d ops: %d, %d ops: %d, once: %d)\n' \
        "$label" "$per" "$n" "$once" $((2 * n)) "$twice" $((once - n * per))
    # What the benchmark saw presented, as it reports it.
    grep -o 'pixels=.*' "$out/$name.$((2 * n)).log" | sed 's/^/    /' || true
    if [ "$annotate" = yes ]; then
        echo "  top functions of the $((2 * n)) operations, inclusive:"
        top --inclusive=yes "$out/$name.$((2 * n)).out" 30
        echo "  ... and by their own instructions:"
        top --inclusive=no "$out/$name.$((2 * n)).out" 20
    fi
}

# Key presses come in words of 31 measured presses, so N covers whole words.
report "key press to presented" KeyPressesCounted 62
report "start-up to first frame" StartUpsCounted 4
report "Clear after a word" ClearsCounted 8
report "colour switch" ColorSwitchesCounted 4
report "About box round trip" AboutRoundTripsCounted 4
