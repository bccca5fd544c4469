#!/usr/bin/env bash
# The companion window under Xvfb, on a session bus of its own (run under dbus-run-session):
# Steve's screen from a demo service (his head's pixels and his name in a screenshot), the queue
# picker showing the other queue's figures as the service sends them, the light and dark styles
# following the desktop portal, one window for later invocations, home's leaderboard of the mode
# chosen and a row that opens its player, and a failed load whose "Try again" loads again once
# the service is up, the settings of the window's own for a later invocation that names no
# service. The window reports what it lays out in $report (TOVRIN_COMPANION_REPORT).
# Player and home screens are opened as the desktop opens links: tovrin-widgets open LINK.
# Usage: companion_check.sh TOVRIN-COMPANION DEMO-SERVICE PORTAL-STAND-IN CLOSE-WINDOW
#                           SCREENSHOT-FOLDER TOVRIN-WIDGETS
companion=$1 demo_service=$2 portal=$3 close_window=$4 shots=$5 widgets=$6
source "$(dirname "$0")/desktop_test_support.sh"
declare -A grounds

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"
exec 9< <(exec "$portal" 2)
started+=($!)
portal_pid=$!
read -r line <&9 && [ "$line" = ready ] || fail "the portal stand-in did not start"

work=$(mktemp -d)
cleanups+=("rm -rf $work")
export TOVRIN_COMPANION_REPORT=$work/report
start_demo_service
start_xvfb 800x900

# The texts laid out, one a line, in reading order.
texts() { awk '$1 == "text" { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' "$report"; }
report=$TOVRIN_COMPANION_REPORT
# The text after the text LABEL: a tile's value.
after() { texts | awk -v label="$1" 'found { print; exit } $0 == label { found = 1 }'; }
# The centre of the first laid-out text that is exactly TEXT, as "X Y".
centre_of() {
  awk -v text="$1" '$1 == "text" { line = $0; sub(/^text [0-9-]+ [0-9-]+ [0-9]+ [0-9]+ /, "", line)
    if (line == text) { print int($2 + $4 / 2), int($3 + $5 / 2); exit } }' "$report"
}
click_on() { # TEXT
  local at
  at=$(centre_of "$1")
  [ -n "$at" ] || fail "no \"$1\" is laid out"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $at click 1
}
grouped() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }
json() { curl -sf "$service_url$1"; }
wait_for_state() { wait_for "the state \"$1\"" "grep -qx 'state $1' $report"; }
pixel_of() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | tr A-F a-f; }
ground_is() { import -window "$window" "$work/shot.png" && [ "$(pixel_of "$work/shot.png" 4 4)" = "$1" ]; }
style=light
grounds=([light]=f6f8f4 [dark]=090c09)
# The desktop portal's preference turned round; the window follows.
switch_style() {
  kill -USR1 "$portal_pid"
  if [ $style = light ]; then style=dark; else style=light; fi
  wait_for "the $style style" "grep -qx 'style $style' $report"
  wait_for "the $style ground" "ground_is ${grounds[$style]}"
}
# The screen in the style it is in and in the other, ending in the first.
keep_both() { # NAME
  mkdir -p "$shots"
  for _ in 1 2; do
    import -window "$window" "$shots/companion-$1-$style.png"
    switch_style
  done
}

# Runs PROGRAM once more: it hands its screen to the window and ends.
run_later() { # PROGRAM ARGUMENTS...
  "$@" >>"$host_log" 2>&1 &
  local later=$!
  wait_for "the end of $*" "! kill -0 $later"
  wait $later || fail "$* failed"
}
hand_over() { run_later "$companion" "$@"; }
# Opens LINK as the desktop does, through the tovrinmc:// handler, which hands it to the window.
open_link() { run_later "$widgets" --service "$service_url" open "$1"; }

host_log=$work/log
"$widgets" --service "$service_url" open tovrinmc://player/Steve >"$host_log" 2>&1 &
host_pid=$!
started+=($host_pid)
wait_for_state "profile loaded, queue ranked"
window=$(xdotool search --sync --onlyvisible --classname tovrin-companion | head -1)
[ -n "$window" ] || fail "no window"

# The head: every skin pixel a square of the window's, at the frame the window laid it out in.
json players/Steve/skin/head?size=64 >"$work/head.png" || fail "the head's picture"
read -r head_x head_y _ < <(awk '$1 == "image" && $4 == 64 && $6 ~ /Steve/ { print $2, $3 }' "$report")
[ -n "$head_x" ] || fail "no head of 64 points is laid out"
head_matches() {
  import -window "$window" "$work/shot.png" || return 1
  for at in "20 40" "32 32" "44 20" "32 56"; do
    set -- $at
    [ "$(pixel_of "$work/shot.png" $((head_x + $1)) $((head_y + $2)))" = "$(pixel_of "$work/head.png" "$1" "$2")" ] || return 1
  done
}
wait_for "Steve's head on the screen" head_matches
[ "$(texts | head -3 | grep -cx Steve)" = 1 ] || fail "no name Steve at the top: $(texts | head -3)"
read -r name_x name_y name_w name_h < <(awk '$1 == "text" && $6 == "Steve" { print $2, $3, $4, $5; exit }' "$report")
ink=$(convert "$work/shot.png" -crop "${name_w}x${name_h}+${name_x}+${name_y}" +repage -colorspace gray -format '%[fx:minima]' info:)
awk -v ink="$ink" 'BEGIN { exit !(ink < 0.8) }' || fail "no ink of Steve's name (darkest $ink)"

# The tiles show the queue the picker chooses, as the service's profile has it.
json players/Steve >"$work/steve.json" || fail "Steve's profile"
figures() { # QUEUE: Elo, place, wins, losses as the tiles show them ("–" for none)
  jq -r ".$1 | [(.elo // \"–\"), (if .place then \"#\\(.place)\" else \"–\" end), .wins, .losses]
    | map(tostring) | join(\" \")" "$work/steve.json" | grouped
}
shown() { echo "$(after Elo) $(after Place) $(after Wins) $(after Losses)"; }
[ "$(shown)" = "$(figures ranked)" ] || fail "ranked tiles: $(shown), the service: $(figures ranked)"
[ "$(figures ranked)" != "$(figures casual)" ] || fail "the demo's queues agree, so the picker shows nothing"
click_on Casual
wait_for_state "profile loaded, queue casual"
[ "$(shown)" = "$(figures casual)" ] || fail "casual tiles: $(shown), the service: $(figures casual)"

keep_both player

# A later invocation shows its screen in the same window, and ends.
open_link tovrinmc://home
wait_for_state "status loaded, leaderboard no_debuff loaded"
[ "$(xdotool search --onlyvisible --classname tovrin-companion | wc -l)" = 1 ] || fail "more than one window"
keep_both home

# Another mode, and its first player's screen from the row.
click_on Boxing
wait_for_state "status loaded, leaderboard boxing loaded"
first=$(json "leaderboards/boxing?queue=ranked&limit=25" | jq -r '.entries[0].name')
[ "$(texts | grep -A1 -x '#1' | tail -1)" = "$first" ] || fail "the first row is not $first: $(texts | grep -A1 -x '#1')"
click_on "$first"
wait_for_state "profile loaded, queue ranked"
[ "$(texts | grep -cx "$first")" -ge 1 ] || fail "not $first's screen"

# A service that does not answer: "Try again", which loads once it does.
# A name the service does not know, with a "/" in it (one path segment): "Not found", and nothing
# to try again.
open_link "tovrinmc://player/No/Body%20here"
wait_for_state "profile failed, queue ranked"
texts | grep -qx "Not found" || fail "no \"Not found\": $(texts)"
! texts | grep -qx "Try again" || fail "\"Try again\" for a player who is not there"
texts | grep -qxF 'No player is called "No/Body here"' || fail "not the service's answer: $(texts)"

# A port that was free a moment ago: a demo service's, stopped.
exec 6< <(exec "$demo_service" --now 1735689600)
spare=$!
read -r line <&6 || fail "the spare demo service did not start"
kill $spare
wait $spare 2>/dev/null
port=$(echo "$line" | sed 's|.*127\.0\.0\.1:\([0-9]*\)/.*|\1|')
down=http://127.0.0.1:$port/api/v1/
hand_over --service "$down" player Steve
wait_for_state "profile failed, queue ranked"
texts | grep -qx "Couldn't load" || fail "no \"Couldn't load\""
keep_both failed
exec 6< <(exec "$demo_service" --port "$port" --now 1735689600)
started+=($!)
read -r line <&6 || fail "the second demo service did not start"
click_on "Try again"
wait_for_state "profile loaded, queue ranked"
[ "$(shown)" = "$(figures ranked)" ] || fail "after trying again: $(shown)"
# The head failed with the profile, and is loaded again with it.
read -r head_x head_y _ < <(awk '$1 == "image" && $4 == 64 && $6 ~ /Steve/ { print $2, $3 }' "$report")
wait_for "Steve's head after trying again" head_matches

# A later invocation that names no service hands over only what it was given: the window reads
# the settings itself, in its own environment, not in the invocation's.
mkdir -p "$XDG_CONFIG_HOME/tovrin"
printf 'service = "%s"\n' "$service_url" >"$XDG_CONFIG_HOME/tovrin/config.toml"
TOVRIN_SERVICE=http://127.0.0.1:9/api/v1/ hand_over home
wait_for_state "status loaded, leaderboard no_debuff loaded"

# A text that looks like options, with a control character, reaches the window whole and shown
# safely.
hand_over notice -- $'--help screen=home \e[31m'
wait_for_state notice
texts | grep -qxF -e '--help screen=home \x1b[31m' || fail "not the notice: $(texts)"
keep_both notice

# A window closed while it loads: the fetch is cancelled and the program ends well.
# A demo service that is stopped: the kernel takes the connection, and nobody answers.
exec 5< <(exec "$demo_service" --now 1735689600)
silent=$!
started+=($silent)
read -r line <&5 || fail "the silent service did not start"
kill -STOP $silent
silent_url=${line##* }
hand_over --service "$silent_url" player Steve
wait_for_state "profile loading, queue ranked"
"$close_window" "$window" || fail "cannot ask the window to close"
wait_for "the program's end" "! kill -0 $host_pid"
wait "$host_pid"
status=$?
[ $status = 0 ] || fail "the program ended with status $status after its window closed"
echo "showed Steve, his queues, home's boards, a failed load and a notice in one window"
