#!/usr/bin/env bash
# The one entry point for people and CI: installs the Debian packages the build
# needs, configures and builds, then starts the calculator or runs every test.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

# What building and running the program needs, and nothing else.
RUN_PACKAGES=(
    cmake make g++ pkg-config
    llvm-14 clang                 # llvm-rc, the resource compiler, and the clang it runs to preprocess
    libpng-dev fonts-wine
    libx11-dev libxfixes-dev libxkbcommon-dev # real windows on a Linux desktop
)
# The Windows builds, 32-bit and 64-bit.
WINDOWS_PACKAGES=(g++-mingw-w64-i686)
WINDOWS64_PACKAGES=(g++-mingw-w64-x86-64)
# The quick check's: the plain build with its tests, and the sources' layout.
CHECK_PACKAGES=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev clang-format-14
    libfreetype-dev               # the font reader's decoding checked against FreeType's
)
# The web page: Debian's emscripten (and the node module its link runs),
# and for its tests chromium, driven by npm's puppeteer-core.
WEB_PACKAGES=(emscripten node-acorn)
# Debian's node and npm only where no node with its npm is installed: the
# npm package conflicts with other vendors' nodejs, which bring their own.
command -v npm >/dev/null || WEB_PACKAGES+=(nodejs npm)
WEB_TEST_PACKAGES=("${WEB_PACKAGES[@]}" chromium)
# Everything the test command runs besides: the tests and benchmarks, the
# end-to-end sessions and their checks, the fuzzers, the Debian package (its
# Build-Depends are the program's packages and debhelper) and its checks, and
# the Windows builds under Wine (ORVANUME.exe in Wine's 32-bit part, and a
# 64-bit build of the same program in wine64, which also runs on machines
# whose kernel runs no 32-bit code).
TEST_PACKAGES=(
    "${CHECK_PACKAGES[@]}"
    xvfb xdotool xclip imagemagick x11-apps x11-utils x11-xkb-utils openbox
    desktop-file-utils appstream  # the desktop entry and metainfo
    build-essential debhelper dpkg-dev lintian xauth # the package; xauth for xvfb-run
    libclang-rt-14-dev            # libFuzzer for clang
    valgrind                      # bench/callgrind_counts.sh
    libxtst6                      # bench/typed_key_vs_xcalc.py types through XTest
    "${WINDOWS_PACKAGES[@]}" "${WINDOWS64_PACKAGES[@]}" wine wine32:i386 wine64
    "${WEB_TEST_PACKAGES[@]}"
)
JOBS=$(nproc)
# Every build names each of the project's switches each time, so that a
# folder two commands share (build-windows/ for 'windows' and 'test') keeps
# nothing of the other's choice. Every build the test command makes has its
# tests and treats warnings as errors; a user's build does not, so a newer
# compiler's warning never stops it, and what ships is stripped.
USER_BUILD=(-DORVA_WERROR=OFF -DBUILD_TESTING=OFF -DORVA_STRIP=OFF)
SHIPPED=(-DORVA_WERROR=OFF -DBUILD_TESTING=OFF -DORVA_STRIP=ON)
CHECKED=(-DORVA_WERROR=ON -DBUILD_TESTING=ON -DORVA_STRIP=OFF)

usage() {
    cat <<EOF
usage: $0 COMMAND

Each command first installs the Debian packages it needs that are missing
(with sudo unless run as root).

  run        build the program in build/ (Release) and start it
  windows    build the program for 32-bit Windows,
             build-windows/app/ORVANUME.exe, stripped (and build/ for its art)
  windows64  the same for 64-bit Windows, build-windows64/app/ORVANUME.exe
  check      the quick loop while changing code: the plain build
             (build-test/) and its unit tests alone; 7 minutes on 2 cores
             for a clean clone, seconds after a change to one source file
  web        build the program for a web page (Emscripten): the static
             folder build-web/app/ that any web server serves
  test       build and run every test: the plain build (build-test/), the
             Debian package (build-deb/, installed and removed again), under
             sanitizers (build-sanitize/), the fuzz targets (build-fuzz/), and
             both Windows builds under Wine (build-windows/, build-windows64/),
             and the web page in chromium (build-web/)
  help       show this text
EOF
}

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
    update_package_lists
    apt_get install -y --no-install-recommends "${missing[@]}"
}

# Another apt or dpkg at work holds dpkg's lock for minutes; apt-get waits for
# it when told to.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# apt-get update gives up at once on the package lists' lock, which another
# apt-get update holds while it runs and which DPkg::Lock::Timeout does not
# cover, so that one is waited for here, as long.
update_package_lists() {
    local log waited=0
    log=$(mktemp)
    until apt_get update 2>"$log"; do
        cat "$log" >&2
        if ! grep -q 'Could not get lock' "$log" || [ $waited -ge 600 ]; then
            rm -f "$log"
            return 1
        fi
        sleep 5
        waited=$((waited + 5))
    done
    cat "$log" >&2
    rm -f "$log"
}

# build DIR BUILD_TYPE [cmake options...]
build() {
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir" -j"$JOBS"
}

# A test that fails is run once more, and fails the command only when it
# fails again; its first failure stays in the output. The end-to-end
# sessions under an openbox started after the calculator fail in a few runs
# of a hundred (the keyboard's focus, or a click, lost while the window
# manager is at work), for a reason not found yet.
run_tests() {
    local dir=$1
    ctest --test-dir "$dir" -j"$JOBS" --output-on-failure --repeat until-pass:2
}

# build_windows DIR TYPE MACHINE HOST_DIR [cmake options...]: ORVANUME.exe
# cross-built in DIR for MACHINE (i686 or x86_64); the art tools come from
# the build for this machine in HOST_DIR.
build_windows() {
    local dir=$1 type=$2 machine=$3 host_dir=$4
    shift 4
    # The toolchain by its full path, which the cache keeps: a relative one
    # differs from the cached value, and then a second configure warns that
    # it went unused (a build folder reads its toolchain once). The linker
    # flags are emptied, since setup.sh once stripped ORVANUME.exe through them.
    build "$dir" "$type" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-$machine.cmake" \
        -DORVA_HOST_BUILD="$PWD/$host_dir" -DCMAKE_EXE_LINKER_FLAGS= "$@"
}

# The test command's first build, so that either command leaves the other
# less to build, and the tests labelled unit in it.
check_command() {
    install_packages "${CHECK_PACKAGES[@]}"
    build build-test RelWithDebInfo "${CHECKED[@]}"
    ctest --test-dir build-test -j"$JOBS" -L unit --output-on-failure
}

# build_web DIR TYPE HOST_DIR [cmake options...]: the page in DIR/app/; the
# art tools come from the build for this machine in HOST_DIR.
build_web() {
    local dir=$1 type=$2 host_dir=$3
    shift 3
    build "$dir" "$type" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/emscripten.cmake" \
        -DORVA_HOST_BUILD="$PWD/$host_dir" "$@"
}

case "${1:-}" in
run)
    install_packages
    # The program alone, in a folder of its own so it never undoes the test build.
    build build Release "${USER_BUILD[@]}"
    exec build/app/orvanume
    ;;
windows | windows64)
    if [ "$1" = windows ]; then
        machine=i686 dir=build-windows packages=("${WINDOWS_PACKAGES[@]}")
    else
        machine=x86_64 dir=build-windows64 packages=("${WINDOWS64_PACKAGES[@]}")
    fi
    install_packages "${packages[@]}"
    build build Release "${USER_BUILD[@]}"
    build_windows "$dir" Release "$machine" build "${SHIPPED[@]}"
    echo "Built $dir/app/ORVANUME.exe"
    ;;
check)
    check_command
    ;;
web)
    install_packages "${WEB_PACKAGES[@]}"
    build build Release "${USER_BUILD[@]}"
    build_web build-web Release build "${USER_BUILD[@]}"
    echo "Built build-web/app/; serve it with: python3 -m http.server -b 127.0.0.1 -d build-web/app 8000"
    ;;
test)
    install_packages "${TEST_PACKAGES[@]}"
    echo "== plain build =="
    build build-test RelWithDebInfo "${CHECKED[@]}"
    run_tests build-test
    echo "== the Debian package: built, checked by lintian, installed, run, removed =="
    tests/desktop/check_debian_package.sh build-deb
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
    echo "== the web page (Emscripten), in chromium =="
    build_web build-web Release build-test "${CHECKED[@]}"
    run_tests build-web
    ;;
help | --help | -h)
    usage
    ;;
*)
    usage >&2
    exit 2
    ;;
esac
