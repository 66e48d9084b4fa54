#!/usr/bin/env bash
# A family's install on a fresh Debian 12, by hand, as root: makes a minimal
# root (mmdebstrap, minbase) from this machine's own apt sources, installs
# the package given into it with apt-get, its dependencies coming from the
# archive, runs the installed program headless and in Russian, removes it,
# and checks that every file it brought is gone. Not part of scripts/test:
# it downloads a small system (about 100 MB with the game's libraries).
#   tests/package/fresh_root.sh build-package/toyphone_VERSION_ARCH.deb
set -euo pipefail
deb="$(realpath "${1:?usage: fresh_root.sh TOYPHONE.deb}")"
sources=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
mirrors=()
for file in "${sources[@]}"; do [ -f "$file" ] && mirrors+=("$file"); done
[ ${#mirrors[@]} -gt 0 ] || { echo "fresh_root: this machine has no apt sources to copy" >&2; exit 1; }
command -v mmdebstrap >/dev/null || apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null

work="$(mktemp -d -t toyphone-root.XXXXXX)"
root="$work/root"
trap 'umount "$root/proc" 2>/dev/null || true; rm -rf "$work"' EXIT
echo "fresh_root: making a minimal Debian 12 in $root"
mmdebstrap --quiet --variant=minbase bookworm "$root" "${mirrors[@]}"
cp "$deb" "$root/tmp/"
# The root's apt reaches the archive as this machine does; mmdebstrap leaves
# it without package lists, as a fresh system's first apt-get update finds it.
cp /etc/resolv.conf /etc/hosts "$root/etc/"
# A Debian user's PATH, which has /usr/games.
in_root() { chroot "$root" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games HOME=/root "$@"; }
mount -t proc proc "$root/proc"

in_root apt-get update -qq
echo "fresh_root: apt-get install ./$(basename "$deb")"
in_root apt-get install -y "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 ||
  { tail -n 40 "$work/install.log"; exit 1; }
grep -E 'newly installed|^Setting up toyphone' "$work/install.log"
echo "fresh_root: installed $(in_root sh -c 'du -b "$(command -v toyphone)"') (program)"
echo "fresh_root: installed $(in_root du -sb /usr/share/toyphone) (resources)"
in_root toyphone --headless --seconds 3 --prefs-dir /tmp/prefs
echo "fresh_root: toyphone --headless --seconds 3 ran"
in_root env LANG=ru_RU.UTF-8 toyphone --help | head -n 3
in_root dpkg -L toyphone | sort >"$work/owned.txt"

in_root apt-get remove -y -qq toyphone >/dev/null 2>&1
left=0
while read -r path; do
  if [ -f "$root$path" ] || [ -L "$root$path" ]; then
    echo "fresh_root: left behind: $path"
    left=$((left + 1))
  fi
done <"$work/owned.txt"
echo "fresh_root: apt-get remove toyphone left $left of its files"
[ "$left" -eq 0 ]
