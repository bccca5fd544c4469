#!/usr/bin/env bash
# Runs the two examples against a demo service that serves one fixed moment, and checks what they
# print and draw. Used by the project's tests (the build tree's examples) and by the checks of an
# installation and of the packages (examples built against the installed libraries).
# Usage: examples/check.sh SERVER-STATUS DRAW-WIDGET DEMO-SERVICE
set -euo pipefail
server_status=$1 draw_widget=$2 demo=$3
scratch=$(mktemp -d)
exec 3< <(exec "$demo" --now 1735689600)
service=$!
trap 'kill "$service"; rm -rf "$scratch"' EXIT
read -r line <&3
url=${line##* }

"$server_status" "$url" "Pixel Knight" >"$scratch/status"
grep -Pzq '^play\.tovrin\.example:19132, season 7: [0-9]+ of 500 online\nPixel Knight: [0-9]+ wins, [0-9]+ losses, peak Elo [0-9]+\n$' \
  "$scratch/status" || { echo "server-status printed:"; cat "$scratch/status"; exit 1; }
if "$server_status" "$url" Nobody-At-All >/dev/null 2>"$scratch/error"; then
  echo "server-status succeeded for an unknown player"; exit 1
fi
grep -q '^server-status: .' "$scratch/error" || { echo "no error message:"; cat "$scratch/error"; exit 1; }

"$draw_widget" "$url" "$scratch/widget.png" 2>"$scratch/draw-errors"
[ ! -s "$scratch/draw-errors" ] || { echo "draw-widget said:"; cat "$scratch/draw-errors"; exit 1; }
size=$(printf '%d %d' "0x$(od -An -tx1 -j16 -N4 "$scratch/widget.png" | tr -d ' \n')" \
  "0x$(od -An -tx1 -j20 -N4 "$scratch/widget.png" | tr -d ' \n')")
[ "$size" = "474 474" ] || { echo "the widget is $size pixels, not 474 474"; exit 1; }
cat "$scratch/status"
echo "drew the server widget"
