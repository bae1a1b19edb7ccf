#!/usr/bin/env bash
# Lists every tracked C++ file that differs from .clang-format (Debian 12's clang-format, version 14)
# and fails if there is one. Fix a file with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
if ! "$format" --version | grep -q "version 14\."; then
  echo "check-format: needs clang-format 14 (got: $("$format" --version))" >&2
  exit 2
fi
differ=()
while IFS= read -r -d '' file; do
  "$format" --dry-run -Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp')
if [ ${#differ[@]} -gt 0 ]; then
  printf '%s\n' "${differ[@]}"
  echo "check-format: ${#differ[@]} file(s) differ from .clang-format" >&2
  exit 1
fi
echo "check-format: every C++ file is formatted"
