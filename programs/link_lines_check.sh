#!/usr/bin/env bash
# Reads the link line of each program named (from ninja, which links them) and names each library
# or object of a program's commands on it: the desktop host, the companion window and the renderer
# link the hosting library, never the command-line code of tovrin-widgets or tovrin.
#   link_lines_check.sh NINJA BUILD_DIR PROGRAM...
set -euo pipefail
ninja=$1 build=$2
shift 2
commands='libtovrin_widgets_commands\.a|programs/tovrin(-widgets)?/CMakeFiles/'
found=0
for program in "$@"; do
  line=$("$ninja" -C "$build" -t commands "$program" | tail -1)
  [[ $line == *" -o "*"$program"* ]] || { echo "$program: no link line in $build"; exit 1; }
  while read -r input; do
    echo "$program links $input"
    found=1
  done < <(tr ' ' '\n' <<<"$line" | grep -E "$commands" || true)
done
[ "$found" = 0 ] && echo "no command-line code in $*"
