#!/usr/bin/env bash
# Checks the Debian package that scripts/package built in the folder given
# (build-package): its control fields, every file in its place, the limits
# the package is held to, the metadata's validators, lintian, and the
# program run from the unpacked package, in English and in Russian.
# Prints one line per fault and fails when there is any.
set -uo pipefail
cd "$(dirname "$0")/../.."
out="${1:?usage: package_test.sh BUILD-PACKAGE-FOLDER}"
deb="$(ls "$out"/toyphone_*.deb 2>/dev/null | head -n 1)"
faults=0
fault() {
  echo "package test: $*" >&2
  faults=$((faults + 1))
}
[ -f "$deb" ] || { echo "package test: no toyphone_*.deb in $out" >&2; exit 1; }

# One version everywhere: the project's, the changelog's, the metadata's last release.
version="$(sed -n 's/^project(ToyPhone VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fault "the package's version is not the project's $version"
grep -q "<release version=\"$version\"" packaging/org.toyphone.ToyPhone.metainfo.xml ||
  fault "the metadata has no release $version"

# The dependencies come from the libraries the program links, never a -dev package.
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libbox2d libfmt libvorbisfile3 libpulse0 libstdc++6; do
  [[ "$depends" == *"$library"* ]] || fault "Depends lacks $library: $depends"
done
[[ "$depends" != *"-dev"* ]] || fault "Depends names a -dev package: $depends"

root="$(mktemp -d -t toyphone-package.XXXXXX)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for file in usr/games/toyphone usr/share/applications/org.toyphone.ToyPhone.desktop \
  usr/share/metainfo/org.toyphone.ToyPhone.metainfo.xml usr/share/man/man6/toyphone.6.gz \
  usr/share/man/ru/man6/toyphone.6.gz usr/share/icons/hicolor/scalable/apps/toyphone.svg \
  usr/share/doc/toyphone/copyright usr/share/toyphone/scenes/First.json; do
  [ -f "$root/$file" ] || fault "no /$file"
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/toyphone.png" ] || fault "no ${size}x${size} icon"
done
unexpected="$(cd "$root" && find . -type f | grep -v -E '^\./usr/(games/toyphone|share/(toyphone|applications|metainfo|icons/hicolor|man|doc/toyphone)/)')"
[ -z "$unexpected" ] || fault "files outside the package's places: $unexpected"

# The limits the package is held to: a stripped program of at most 5 MB, a package of at most 10 MB.
program_size="$(stat -c %s "$root/usr/games/toyphone")"
package_size="$(stat -c %s "$deb")"
[ "$program_size" -le $((5 * 1024 * 1024)) ] || fault "the program is $program_size bytes, over 5 MB"
[ "$package_size" -le $((10 * 1024 * 1024)) ] || fault "the package is $package_size bytes, over 10 MB"
# (Outputs are read whole before grep: with pipefail, grep -q leaving early
# would fail the pipeline on its writer's broken pipe.)
sections="$(readelf -S "$root/usr/games/toyphone")"
grep -q '\.debug_info' <<<"$sections" && fault "the program still has its debug information"
echo "package test: program $program_size bytes, package $package_size bytes"

desktop-file-validate "$root/usr/share/applications/org.toyphone.ToyPhone.desktop" || fault "desktop-file-validate"
appstreamcli validate --strict --no-net "$root/usr/share/metainfo/org.toyphone.ToyPhone.metainfo.xml" >/dev/null ||
  fault "appstreamcli validate --strict"
for page in man6/toyphone.6.gz ru/man6/toyphone.6.gz; do
  warnings="$(man --warnings -l "$root/usr/share/man/$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fault "man $page: $warnings"
done
lintian --fail-on error,warning "$out"/toyphone_*.changes >/dev/null || fault "lintian has errors or warnings"

# The unpacked program finds its resources beside it, as the installed one does.
prefs="$root/prefs"
"$root/usr/games/toyphone" --headless --seconds 3 --prefs-dir "$prefs" >/dev/null 2>&1 ||
  fault "the packaged program's headless run failed"
help="$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=ru_RU.UTF-8 "$root/usr/games/toyphone" --help)"
grep -q '^Использование: toyphone' <<<"$help" || fault "no Russian --help under LANG=ru_RU.UTF-8"

if [ "$faults" -ne 0 ]; then
  echo "package test: $faults faults" >&2
  exit 1
fi
echo "package test: passed"
