#!/usr/bin/env bash
# Which shared libraries each command makes the dynamic loader start (dlopen'ed ones included), from
# LD_DEBUG=libs: the status line, the timelines, the listings and every tovrin call start no
# drawing stack (Cairo, Pango, gdk-pixbuf) and no demo service (its module and cpp-httplib);
# render starts no demo service without --demo, and the process that draws its entry no network
# library (tovrin-widgets-render, beside tovrin-widgets). Prints one line per library a command
# should not have started. The renderer's links are checked only in an optimised build: without
# optimisation, calls that optimisation removes keep the network code it would drop reachable.
#   loaded_libraries_check.sh TOVRIN_WIDGETS TOVRIN DEMO_SERVICE FIXTURE optimised|unoptimised
set -euo pipefail
host=$1 tovrin=$2 demo=$3 fixture=$4 build=$5
scratch=$(mktemp -d)
trap 'kill ${service:-} 2>/dev/null; rm -rf "$scratch"' EXIT
"$demo" >"$scratch/demo.log" &
service=$!
until grep -q listening "$scratch/demo.log"; do
  kill -0 "$service" 2>/dev/null || { echo "the demo service ended: $(cat "$scratch/demo.log")"; exit 1; }
  sleep 0.1
done
url=$(grep -o 'http://[^ ]*' "$scratch/demo.log")

drawing='libcairo|libpango|libgdk_pixbuf|tovrin-image-decoder'
demo_service='libcpp-httplib|tovrin-demo\.so'
network='libcurl|libcrypto|libssl'
found=0
# Runs a command (after the pattern of what it must not start) and names each library of the
# pattern that the loader started.
check() { # pattern command...
  local pattern=$1
  shift
  LD_DEBUG=libs "$@" 2>"$scratch/libs" >/dev/null || { echo "failed: $*"; found=1; return; }
  { grep 'calling init:' "$scratch/libs" | grep -oE "[^/ ]*($pattern)[^/ ]*$" || true; } |
    sort -u | while read -r library; do echo "$*: $library"; done | sed "s|$url|URL|g" >"$scratch/found"
  if [ -s "$scratch/found" ]; then
    cat "$scratch/found"
    found=1
  fi
}
quiet_and_lean="$drawing|$demo_service"
check "$quiet_and_lean" "$host" --help
check "$quiet_and_lean" "$host" list
check "$quiet_and_lean" "$host" --service "$url" bar server --format waybar
check "$quiet_and_lean" "$host" --service "$url" bar player --name Steve
check "$quiet_and_lean" "$host" --service "$url" timeline server
check "$quiet_and_lean" "$host" play
check "$quiet_and_lean" "$tovrin" --help
check "$quiet_and_lean" "$tovrin" --service "$url" status
check "$quiet_and_lean" "$tovrin" --service "$url" player Steve
check "$quiet_and_lean" "$tovrin" decode NetworkStatus "$fixture"
check "$demo_service" "$host" --service "$url" render server --family systemMedium -o "$scratch/s.png"
# The program that draws render's entry, as the loader starts it.
renderer=$(dirname "$host")/tovrin-widgets-render
if [ "$build" = optimised ] && ldd "$renderer" | grep -oE "[^/ ]*($network)[^/ ]*" >"$scratch/found"; then
  sed "s|^|tovrin-widgets-render: |" "$scratch/found"
  found=1
fi
[ "$found" = 0 ] && echo "each command started only what it uses"
