#!/usr/bin/env bash
# `tovrin-widgets play --open` (or the command given after the host, e.g. `open player --name N`)
# hands the link it prints to xdg-open as one argument, without a shell: a stand-in xdg-open on
# PATH records what it received.
set -euo pipefail
host=$1
shift
[ $# -gt 0 ] || set -- play --open
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$#" "$@" >"$(dirname "$0")/received"
OPENER
chmod +x "$scratch/xdg-open"
printed=$(PATH="$scratch:$PATH" "$host" "$@")
received=$(cat "$scratch/received")
[ "$received" = "$(printf '1\n%s' "$printed")" ] || { echo "xdg-open received: $received"; exit 1; }
echo "opened $printed"
