#!/usr/bin/env bash
# Checks the C++ sources: clang-format over the whole tree (nothing is
# rewritten; a file that differs is named), then clang-tidy (.clang-tidy,
# where every finding is an error) over every source of engine/ and game/ the
# build compiles, and through them over the headers they include. Exit status
# 1 when either finds something.
#   tools/lint.sh               needs clang-format, clang-tidy and clang++ (Debian: clang-format clang-tidy clang)
# BUILD_DIR names the configured build (build); LINT_JOBS the files checked at
# once (every core). A file clang-tidy passed is remembered in
# ~/.cache/toyphone/tidy (TOYPHONE_TIDY_CACHE) under a hash of what it
# checked: the preprocessed translation unit (every header's text in it, the
# tree's own path taken out, so any clone hits), the compile's flags,
# .clang-tidy and clang-tidy's version. Only a byte-identical input hits;
# findings are never remembered, and what no run asked for in 30 days goes.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${BUILD_DIR:-build}"
jobs="${LINT_JOBS:-$(nproc)}"
cache="${TOYPHONE_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/toyphone/tidy}"
status=0

mapfile -t sources < <(git ls-files '*.h' '*.cpp' | grep -E '^(engine|game|tests|bench|fuzz|tools)/')
unformatted=()
for file in "${sources[@]}"; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]})); then
  echo "lint: ${#unformatted[@]} file(s) differ from .clang-format (clang-format -i FILE):"
  printf '  %s\n' "${unformatted[@]}"
  status=1
fi

if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: no $build/compile_commands.json; configure the build first (cmake -S . -B $build)"
  exit 2
fi
# What the build compiles of engine/ and game/, one file a line: its path in
# the tree, a tab, its compile's flags. The browser's own files (web_*.cpp)
# are left out: emscripten builds them, and the desktop's clang-tidy can't
# see emscripten's headers. A header that none of these includes is checked
# on its own, with the flags of its folder's first source.
mapfile -t units < <(/usr/bin/python3 - "$build/compile_commands.json" "$root" <<'EOF'
import json, os, re, shlex, subprocess, sys
root = sys.argv[2]
units = {}
for entry in json.load(open(sys.argv[1])):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root)
    if not path.startswith(("engine/", "game/")) or os.path.basename(path).startswith("web_"):
        continue
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    flags, skip = [], False
    for arg in args[1:]:
        if skip:
            skip = False
        elif arg in ("-o", "-c"):
            skip = True
        elif arg != entry["file"] and not arg.endswith(path):
            flags.append(arg)
    units[path] = flags
headers = set(subprocess.run(["git", "ls-files", "engine/*.h", "game/*.h"], cwd=root, capture_output=True,
                             text=True, check=True).stdout.split())
reached, todo = set(), list(units)
while todo:
    with open(os.path.join(root, todo.pop())) as source:
        for header in re.findall(r'^\s*#\s*include\s*"([^"]+)"', source.read(), re.M):
            if header in headers and header not in reached:
                reached.add(header)
                todo.append(header)
for header in sorted(headers - reached):
    folder = header.split("/")[0] + "/"
    borrowed = next((flags for path, flags in sorted(units.items()) if path.startswith(folder)), None)
    if borrowed is not None:
        units[header] = ["-x", "c++"] + borrowed
for path, flags in sorted(units.items()):
    print(path + "\t" + shlex.join(flags))
EOF
)
if ((${#units[@]} == 0)); then
  echo "lint: $build/compile_commands.json names no source of engine/ or game/"
  exit 2
fi
mkdir -p "$cache"
find "$cache" -type f -mtime +30 -delete
tidy_version="$(clang-tidy --version)"
clang_version="$(clang++ --version)"
root_pattern="$(printf '%s' "$root" | sed 's/[][\\.*^$|]/\\&/g')"
export root root_pattern build cache tidy_version clang_version

# Checks one "path<TAB>flags" line; prints the findings and fails on any.
check_unit() {
  local path="${1%%$'\t'*}" flags="${1#*$'\t'}" key="" output preprocessed
  local -a flag_words
  eval "flag_words=($flags)"
  # A translation unit that doesn't preprocess is checked without a key.
  preprocessed="$(mktemp)"
  if (cd "$build" && clang++ -E "${flag_words[@]}" "$root/$path") >"$preprocessed" 2>/dev/null; then
    key="$({
      printf '%s\n%s\n%s\n' "$tidy_version" "$clang_version" "${flags//"$root"/.}"
      cat .clang-tidy
      sed "s|$root_pattern|.|g" "$preprocessed"
    } | sha256sum | cut -d' ' -f1)"
  fi
  rm -f "$preprocessed"
  if [ -n "$key" ] && [ -e "$cache/$key" ]; then
    touch "$cache/$key"
    return 0
  fi
  local -a tidy=(clang-tidy -p "$build" --quiet "$path")
  if [[ "$path" == *.h ]]; then tidy=(clang-tidy --quiet "$path" -- "${flag_words[@]}"); fi
  if output="$("${tidy[@]}" 2>&1)"; then
    if [ -n "$key" ]; then touch "$cache/$key"; fi
  else
    printf '%s\n' "$output" | grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Error while processing ' >&2
    return 1
  fi
}
export -f check_unit
if ! printf '%s\0' "${units[@]}" | xargs -0 -n 1 -P "$jobs" bash -c 'check_unit "$0"'; then
  echo "lint: clang-tidy found the above (every finding is an error; fix it, or say why not with NOLINT(check): reason)"
  status=1
fi
exit "$status"
