#!/usr/bin/env bash
# Checks that tracked C++ files are formatted as .clang-format says.
#   tools/check-format.sh                  every tracked C++ file
#   tools/check-format.sh --changed REF    the C++ files changed since REF (e.g. main)
#   tools/check-format.sh --fix [...]      formats the files instead of checking them
# Exits 1 and lists the files that differ when any does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
fix=0
base=""
while [ $# -gt 0 ]; do
  case "$1" in
    --fix) fix=1 ;;
    --changed) base="$2"; shift ;;
    *) echo "usage: $0 [--fix] [--changed REF]" >&2; exit 2 ;;
  esac
  shift
done
clang_format=$(command -v clang-format || true)
if [ -z "$clang_format" ]; then
  echo "check-format: clang-format is not installed (tools/debian-packages.txt)" >&2
  exit 2
fi
patterns=('*.cpp' '*.h' '*.c' '*.hpp' '*.inl')
if [ -n "$base" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- "${patterns[@]}")
else
  mapfile -t files < <(git ls-files -- "${patterns[@]}")
fi
[ ${#files[@]} -gt 0 ] || exit 0
if [ $fix -eq 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$clang_format" -i --style=file
  exit 0
fi
# A clang-format run checks fifty files at once, on every core: one process
# per file took minutes on two cores. Each file that differs is named in a
# "<file>:<line>:<column>: error:" line of its report.
report=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 50 -P "$(nproc)" "$clang_format" --style=file --dry-run -Werror 2>&1 >/dev/null || true)
mapfile -t bad < <(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ ${#bad[@]} -eq 0 ] && [ -n "$report" ]; then
  # A failure that names no file (clang-format itself failed) is a failure.
  printf '%s\n' "$report" | head -20 >&2
  echo "check-format: clang-format failed" >&2
  exit 1
fi
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${bad[@]}"
  echo "check-format: ${#bad[@]} of ${#files[@]} files differ from .clang-format (tools/check-format.sh --fix formats them)"
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
