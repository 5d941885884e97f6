#!/usr/bin/env bash
# The Debian package as the test command checks it: built by dpkg-buildpackage
# from a copy of the source tree (it builds inside the tree it is given and
# writes the package beside it, so neither touches the checkout), judged by
# lintian, checked for what it depends on and holds, then installed by apt,
# its program run until its window shows, removed and purged, leaving nothing.
#   tests/desktop/check_debian_package.sh WORK_DIR   (as root, or with sudo)
# WORK_DIR is emptied; the package and its build log stay there.
set -euo pipefail
source_dir=$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)
work=$(realpath -m "${1:?usage: $0 WORK_DIR}")

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -q -y "$@"
}
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work/src"
# The tree as it stands, without the version control folder and the builds.
tar -C "$source_dir" --exclude-vcs --exclude='./build*' -cf - . | tar -C "$work/src" -xf -
if ! (cd "$work/src" && dpkg-checkbuilddeps && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log" >&2
    fail "dpkg-buildpackage; its whole output is in $work/build.log"
fi
changes=$(echo "$work"/orvanume_*.changes)
deb=$(echo "$work"/orvanume_*_"$(dpkg --print-architecture)".deb)
if [ ! -f "$changes" ] || [ ! -f "$deb" ]; then fail "no package in $work: $(ls "$work")"; fi
echo "Built $deb"

# Every tag lintian shows is a fault here: the package has none to explain.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$changes" ||
    fail "lintian finds fault with the package"

depends=$(dpkg-deb --field "$deb" Depends)
for needed in fonts-wine libx11-6 libxkbcommon0 libc6; do
    [[ ", $depends," =~ ", $needed"[\ ,] ]] || fail "the package does not depend on $needed: $depends"
done
# The program reads its font itself.
if [[ ", $depends," =~ ", libfreetype6"[\ ,] ]]; then
    fail "the package still depends on libfreetype6, which the program no longer uses: $depends"
fi
contents=$(dpkg-deb --contents "$deb")
for file in usr/bin/orvanume usr/share/applications/orvanume.desktop \
    usr/share/icons/hicolor/16x16/apps/orvanume.png usr/share/icons/hicolor/32x32/apps/orvanume.png \
    usr/share/metainfo/example.orvanumerika.orvanume.metainfo.xml \
    usr/share/man/man1/orvanume.1.gz usr/share/doc/orvanume/copyright \
    usr/share/doc/orvanume/changelog.gz; do
    grep -q " \./$file$" <<<"$contents" || fail "the package lacks /$file"
done

if dpkg-query -W -f='${Status}' orvanume 2>/dev/null | grep -q 'install ok installed'; then
    # Someone's own install is not replaced and taken away by a test.
    echo "SKIPPED: installing, running and removing the package, since orvanume is installed" \
        "on this machine; after apt-get remove orvanume the test command tries them"
    exit 0
fi
apt_get install "$deb"
"$work/src/debian/tests/window-appears"
installed=$(dpkg-query -L orvanume | while read -r path; do [ -d "$path" ] || echo "$path"; done)
apt_get remove orvanume
[ ! -e /usr/bin/orvanume ] || fail "/usr/bin/orvanume is left after apt-get remove"
# Without conffiles dpkg forgets a package when it is removed; otherwise the purge does.
if dpkg -s orvanume >/dev/null 2>&1; then apt_get purge orvanume; fi
! dpkg -s orvanume >/dev/null 2>&1 || fail "dpkg still knows orvanume after apt-get purge"
while read -r path; do
    [ ! -e "$path" ] || fail "$path is left after apt-get purge"
done <<<"$installed"
echo "The package installs, shows its window, and goes away without a trace"
