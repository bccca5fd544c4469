#!/usr/bin/env bash
# `tovrin-widgets play --open` hands the game link to xdg-open as one argument, without a shell: a
# stand-in xdg-open on PATH records what it received.
set -euo pipefail
host=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$#" "$@" >"$(dirname "$0")/received"
OPENER
chmod +x "$scratch/xdg-open"
printed=$(PATH="$scratch:$PATH" "$host" play --open)
received=$(cat "$scratch/received")
[ "$received" = "$(printf '1\n%s' "$printed")" ] || { echo "xdg-open received: $received"; exit 1; }
echo "opened $printed"
