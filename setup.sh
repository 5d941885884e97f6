#!/usr/bin/env bash
# The one entry point for people and CI: installs the Debian packages the build
# needs, configures and builds, then starts the calculator or runs every test.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

# What building and running the program needs, and nothing else.
RUN_PACKAGES=(
    cmake make g++ pkg-config
    llvm-14 clang                 # llvm-rc, the resource compiler, and the clang it runs to preprocess
    libfreetype-dev libpng-dev fonts-wine
    libx11-dev libxkbcommon-dev   # real windows on a Linux desktop
)
# The 32-bit Windows build.
WINDOWS_PACKAGES=(g++-mingw-w64-i686)
# Everything the test command runs besides: the tests and benchmarks, the
# end-to-end sessions and their checks, the fuzzers, the package checks, and
# the Windows builds under Wine (ORVANUME.exe in Wine's 32-bit part, and a
# 64-bit build of the same program in wine64, which also runs on machines
# whose kernel runs no 32-bit code).
TEST_PACKAGES=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool xclip imagemagick x11-apps x11-utils x11-xkb-utils openbox
    desktop-file-utils appstream dpkg-dev file lintian # the desktop entry, metainfo and package
    libclang-rt-14-dev            # libFuzzer for clang
    valgrind                      # bench/callgrind_counts.sh
    "${WINDOWS_PACKAGES[@]}" wine wine32:i386 wine64 g++-mingw-w64-x86-64
)
JOBS=$(nproc)
# Every build the test command makes has its tests and treats warnings as
# errors; a user's build does not, so a newer compiler's warning never stops it.
CHECKED=(-DORVA_WERROR=ON -DBUILD_TESTING=ON)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# install_packages [package...]: the program's packages and any others named.
install_packages() {
    local missing=()
    for p in "${RUN_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    if [[ " ${missing[*]}" == *":i386"* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build DIR BUILD_TYPE [cmake options...]
build() {
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir" -j"$JOBS"
}

run_tests() {
    local dir=$1
    ctest --test-dir "$dir" -j"$JOBS" --output-on-failure
}

# build_windows DIR TYPE MACHINE HOST_DIR [cmake options...]: ORVANUME.exe
# cross-built in DIR for MACHINE (i686 or x86_64); the art tools come from
# the build for this machine in HOST_DIR.
build_windows() {
    local dir=$1 type=$2 machine=$3 host_dir=$4
    shift 4
    build "$dir" "$type" -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$machine.cmake" \
        -DORVA_HOST_BUILD="$PWD/$host_dir" "$@"
}

case "${1:-}" in
run)
    install_packages
    # The program alone, in a folder of its own so it never undoes the test build.
    build build Release -DBUILD_TESTING=OFF
    exec build/app/orvanume
    ;;
windows)
    install_packages "${WINDOWS_PACKAGES[@]}"
    build build Release -DBUILD_TESTING=OFF
    # What ships carries no symbols or debugging sections.
    build_windows build-windows Release i686 build -DBUILD_TESTING=OFF -DCMAKE_EXE_LINKER_FLAGS=-s
    echo "Built build-windows/app/ORVANUME.exe"
    ;;
test)
    install_packages "${TEST_PACKAGES[@]}"
    echo "== plain build =="
    build build-test RelWithDebInfo "${CHECKED[@]}"
    run_tests build-test
    echo "== AddressSanitizer and UndefinedBehaviorSanitizer =="
    build build-sanitize RelWithDebInfo "${CHECKED[@]}" -DORVA_SANITIZE=ON
    run_tests build-sanitize
    echo "== fuzz targets (clang, libFuzzer), short runs =="
    build build-fuzz RelWithDebInfo "${CHECKED[@]}" -DORVA_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    run_tests build-fuzz
    echo "== ORVANUME.exe for 32-bit Windows (MinGW-w64), run under Wine =="
    build_windows build-windows RelWithDebInfo i686 build-test "${CHECKED[@]}"
    run_tests build-windows
    echo "== the same program for 64-bit Windows, run under wine64 =="
    build_windows build-windows64 RelWithDebInfo x86_64 build-test "${CHECKED[@]}"
    run_tests build-windows64
    ;;
*)
    echo "usage: $0 run|windows|test" >&2
    exit 2
    ;;
esac
