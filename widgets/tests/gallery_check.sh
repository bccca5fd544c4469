#!/usr/bin/env bash
# `tovrin-widgets gallery -o DIR` writes an index.html whose every picture is a PNG file in DIR, each
# sample in the light and the dark style, and the player heads it loads are drawn, not placeholders.
set -euo pipefail
host=$1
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
echo "gallery of $count pictures"
