#!/usr/bin/env bash
# `desktop add|list|remove|autostart` edit the placement file and the autostart entry, and refuse
# what the host could not show.
# Usage: placement_check.sh TOVRIN-WIDGETS
set -u
w=$1
fail() { echo "FAILED: $*"; exit 1; }
expect() { # STATUS OUTPUT COMMAND...
  local status=$1 output=$2 got
  shift 2
  got=$("$@" 2>&1)
  [ $? = "$status" ] && [ "$got" = "$output" ] || fail "$*: said \"$got\""
}
# A usage error: its first line, then the usage.
refused() { # MESSAGE COMMAND...
  local message=$1 got
  shift
  got=$("$@" 2>&1)
  [ $? = 2 ] && [ "${got%%$'\n'*}" = "$message" ] || fail "$*: said \"$got\""
}
file=$XDG_CONFIG_HOME/tovrin/desktop.toml
expect 0 "placed widget 1: server systemSmall at top-right of monitor 0" \
  "$w" desktop add server --family systemSmall
expect 0 "placed widget 2: player systemMedium at bottom-left of monitor 1" \
  "$w" desktop add player --family systemMedium --name 'Lord "Q" \ ' --at bottom-left --margin 8 --monitor 1
expect 0 "$(printf 'ID\tKind\tFamily\tName\tAt\tMargins\tMonitor\n1\tserver\tsystemSmall\t\ttop-right\t24,24\t0\n2\tplayer\tsystemMedium\tLord "Q" \\ \tbottom-left\t8,8\t1')" \
  "$w" desktop list
refused "tovrin-widgets: the \"server\" widget has no family \"control\"; its families: systemSmall, systemMedium, accessoryCircular, accessoryRectangular, accessoryInline" \
  "$w" desktop add server --family control
refused "tovrin-widgets: --at takes one of top-left, top, top-right, left, right, bottom-left, bottom, bottom-right, not \"middle\"" \
  "$w" desktop add server --family systemSmall --at middle
refused "tovrin-widgets: a name configures the player widget only" \
  "$w" desktop add play --family control --name Steve
expect 0 "removed widget 1" "$w" desktop remove 1
expect 1 "tovrin-widgets: no widget 1 is placed (\`desktop list\` shows them)" "$w" desktop remove 1
grep -q 'kind = "player"' "$file" && ! grep -q 'kind = "server"' "$file" || fail "the file: $(cat "$file")"
echo 'id = "x"' >>"$file"
got=$("$w" desktop list 2>&1)
[ $? = 1 ] && [[ $got == *"desktop.toml:"*"mend or remove the file"* ]] || fail "a broken file: $got"
entry=$XDG_CONFIG_HOME/autostart/$("$w" desktop autostart | sed -n 's|^wrote .*/autostart/||p')
grep -qx "Exec=$(readlink -f "$w") desktop" "$entry" || fail "the autostart entry: $(cat "$entry")"
expect 0 "removed $entry" "$w" desktop autostart --remove
echo "placed, listed, refused and removed"
