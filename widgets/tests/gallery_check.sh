#!/usr/bin/env bash
# `tovrin-widgets gallery -o DIR` writes an index.html whose every picture is a PNG file in DIR, each
# sample in the light and the dark style, and the player heads it loads are drawn, not placeholders.
# Usage: gallery_check.sh PATH-TO-TOVRIN-WIDGETS PATH-TO-TOVRIN_PNG_COLOURS
set -euo pipefail
host=$1
colours=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$host" gallery -o "$scratch/out" >/dev/null
index=$scratch/out/index.html
[ -f "$index" ] || { echo "no index.html"; exit 1; }
pictures=$(grep -o 'src="[^"]*"' "$index" | sed 's/^src="//; s/"$//')
count=0
for picture in $pictures; do
  file=$scratch/out/$picture
  [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    { echo "not a PNG: $picture"; exit 1; }
  count=$((count + 1))
done
light=$(printf '%s\n' $pictures | grep -c -- '-light\.png$')
dark=$(printf '%s\n' $pictures | grep -c -- '-dark\.png$')
[ "$light" -eq "$dark" ] && [ $((light + dark)) -eq "$count" ] ||
  { echo "$light light and $dark dark pictures of $count"; exit 1; }
for sample in kit/player-head kit/pill-picker kit/load-state-failed kit/glass-fallback \
  server/live-systemSmall server/no-data-accessoryCircular player/steve-systemMedium \
  player/unconfigured-accessoryRectangular play/control; do
  grep -q "src=\"$sample-light.png\"" "$index" || { echo "missing $sample"; exit 1; }
done

# The heads show the skins the gallery's service answers with: Steve's skin C69C7A and Alex's
# F0C8A0, in squares of 8 x 8 points of which a 64-point head at twice the size holds about 9,000
# pixels. The placeholder square (E9EEE4 in the light style, 202820 in the dark) shows only where
# the picture cannot be loaded.
while read -r picture colour least most; do
  found=$("$colours" "$scratch/out/$picture.png" "$colour" | cut -d' ' -f2)
  if [ "$found" -lt "$least" ] || { [ -n "$most" ] && [ "$found" -gt "$most" ]; }; then
    echo "$picture has $found pixels of $colour, expected ${least}${most:+ to $most}"
    exit 1
  fi
done <<'PIXELS'
kit/player-head-light C69C7A 4000
kit/player-head-light F0C8A0 4000
kit/player-head-light E9EEE4 0 0
kit/player-head-dark C69C7A 4000
kit/player-head-dark F0C8A0 4000
kit/player-head-dark 202820 0 0
player/steve-systemMedium-light C69C7A 1000
player/steve-systemMedium-dark C69C7A 1000
kit/player-head-missing-light E9EEE4 4000
kit/player-head-missing-dark 202820 4000
PIXELS
echo "gallery of $count pictures"
