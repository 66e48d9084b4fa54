#!/usr/bin/env bash
# Checks the C++ sources: clang-format over the whole tree (nothing is
# rewritten; a file that differs is named), clang-tidy over the files changed
# since a base (main by default, or the one given) using the build's
# compile_commands.json. Exit status 1 when either finds something.
#   tools/lint.sh [BASE]        needs clang-format and clang-tidy (Debian: clang-format clang-tidy)
set -euo pipefail
cd "$(dirname "$0")/.."
base="${1:-main}"
build="${BUILD_DIR:-build}"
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
# The browser's own sources (web_*.cpp) are not in the desktop build's database.
mapfile -t changed < <(git diff --name-only --diff-filter=ACMR "$base"... -- '*.cpp' |
  grep -E '^(engine|game|tests|bench|fuzz|tools)/' | grep -vE '/web_[^/]*\.cpp$' || true)
if ((${#changed[@]})); then
  clang-tidy -p "$build" --quiet "${changed[@]}" || status=1
fi
exit "$status"
