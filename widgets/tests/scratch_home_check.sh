#!/usr/bin/env bash
# A command test runs in a scratch home of its own: the answers the host caches while it runs land
# there, never in the user's home.
# Usage: scratch_home_check.sh PATH-TO-TOVRIN-WIDGETS
set -euo pipefail
host=$1
real_home=$(getent passwd "$(id -u)" | cut -d: -f6)
case "$HOME" in
  "$real_home" | "$real_home"/*) echo "HOME is the user's own: $HOME"; exit 1 ;;
esac
"$host" --demo timeline server >/dev/null
# The cache's folder is where the host's environment says; it must lie in the scratch home.
cached=$(find "$HOME" -path '*/sorvid/*' -type f | wc -l)
[ "$cached" -gt 0 ] || { echo "the host cached nothing in $HOME (XDG_CACHE_HOME=${XDG_CACHE_HOME:-})"; exit 1; }
echo "cached $cached answer$([ "$cached" -eq 1 ] || echo s) in the scratch home"
