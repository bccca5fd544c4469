#!/usr/bin/env bash
# `tovrin-widgets render` writes a PNG of the family's size on the reference phone times the scale,
# for every widget and family, and an SVG of the same size.
set -euo pipefail
host=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
size() { # the width and height in a PNG's header
  printf '%d %d' "0x$(od -An -tx1 -j16 -N4 "$1" | tr -d ' \n')" "0x$(od -An -tx1 -j20 -N4 "$1" | tr -d ' \n')"
}
while read -r kind family width height; do
  for scale in 1 3; do
    out=$scratch/$kind-$family-$scale.png
    configuration=()
    [ "$kind" = player ] && configuration=(--name Steve)
    "$host" --demo render "$kind" "${configuration[@]}" --family "$family" --scale "$scale" -o "$out"
    [ "$(size "$out")" = "$((width * scale)) $((height * scale))" ] ||
      { echo "$kind $family at ${scale}x: $(size "$out")"; exit 1; }
  done
done <<'FAMILIES'
server systemSmall 158 158
server systemMedium 338 158
server accessoryCircular 72 72
server accessoryRectangular 160 72
server accessoryInline 234 26
player systemSmall 158 158
player systemMedium 338 158
player accessoryRectangular 160 72
play control 160 72
FAMILIES
"$host" --demo render server --family systemSmall --scale 2 -o "$scratch/small.svg"
grep -q 'width="316' "$scratch/small.svg" || { echo "SVG is not 316 pixels wide"; exit 1; }
if "$host" --demo render server --family systemSmall -o "$scratch/small.gif" 2>/dev/null; then
  echo "accepted a .gif output"; exit 1
fi
echo "rendered every family"
