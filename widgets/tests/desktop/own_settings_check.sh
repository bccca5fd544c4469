#!/usr/bin/env bash
# The desktop host reads the settings in its own environment: `tovrin-widgets desktop` starts it
# with the options given to it and nothing else, and under headless sway at scale 2 a server
# widget and a player widget placed without a name are, pixel for pixel, `render --scale 2` of the
# service the settings file names and of its `player`; with TOVRIN_SERVICE set, of that service.
# Usage: own_settings_check.sh TOVRIN-WIDGETS DEMO-SERVICE SCREENSHOT-FOLDER
tovrin_widgets=$1 demo_service=$2 shots=$3
source "$(dirname "$0")/desktop_test_support.sh"

"$tovrin_widgets" desktop add server --family systemSmall --at top-right --margin 20 >/dev/null ||
  fail "desktop add server"
"$tovrin_widgets" desktop add player --family systemSmall --at top-left --margin 20 >/dev/null ||
  fail "desktop add player"
# Two services at moments six hours apart, when their counts of players online differ.
start_demo_service
file_service=$service_url
exec 6< <(exec "$demo_service" --now 1735711200)
started+=($!)
read -r line <&6 || fail "the second demo service did not start"
variable_service=${line##* }
mkdir -p "$XDG_CONFIG_HOME/tovrin"
printf 'service = "%s"\nplayer = "Steve"\n' "$file_service" >"$XDG_CONFIG_HOME/tovrin/config.toml"
start_sway 2 '#3366cc'

work=$(mktemp -d)
cleanups+=("rm -rf $work")
# What render --scale 2 draws of KIND from SERVICE, into FILE.
expect() { # FILE SERVICE KIND [OPTIONS...]
  local file=$1 service=$2
  shift 2
  "$tovrin_widgets" render "$@" --family systemSmall --scale 2 --service "$service" -o "$file" ||
    fail "render $*"
}
expect "$work/server-file.png" "$file_service" server
expect "$work/server-variable.png" "$variable_service" server
expect "$work/player-file.png" "$file_service" player --name Steve
[ "$(compare -metric AE "$work/server-file.png" "$work/server-variable.png" null: 2>&1)" != 0 ] ||
  fail "the two services' server widgets are drawn alike, so the check could not tell them apart"

# Whether the screen's 316 x 316 device pixels at X,40 are PICTURE over the background, the
# corners (where the shape's edge is blended) left out.
region_is() { # X PICTURE
  screenshot "$work/screen.png" || return 1
  convert "$work/screen.png" -crop "316x316+$1+40" +repage "$work/region.png"
  convert -size 316x316 xc:'#3366cc' "$2" -composite "$work/expected.png"
  for picture in region expected; do
    convert "$work/$picture.png" -fill black -draw 'rectangle 0,0 69,69' \
      -draw 'rectangle 246,0 315,69' -draw 'rectangle 0,246 69,315' \
      -draw 'rectangle 246,246 315,315' "$work/$picture-inside.png"
  done
  [ "$(compare -metric AE -fuzz 1% "$work/region-inside.png" "$work/expected-inside.png" null: 2>&1)" = 0 ]
}

# Runs `tovrin-widgets desktop OPTIONS` with the environment given before it and waits until it has
# become the host, whose command line must be WORDS (one per line).
run_host() { # WORDS OPTIONS...
  local words=$1
  shift
  host_log=$(mktemp)
  cleanups+=("rm -f $host_log")
  "$tovrin_widgets" desktop "$@" >"$host_log" 2>&1 &
  host_pid=$!
  started+=($host_pid)
  wait_for "the start of the host" "tr '\\0' '\\n' </proc/$host_pid/cmdline | head -1 | grep -qx tovrin-widgets-desktop"
  local given
  given=$(tr '\0' '\n' </proc/$host_pid/cmdline)
  [ "$given" = "$words" ] || fail "the host was started with: $(echo $given)"
}
stop_host() {
  kill -TERM "$host_pid"
  wait "$host_pid"
  local status=$?
  [ "$status" = 0 ] || fail "the host ended with status $status"
}

# The settings file names the service and the player; the host is given --timeout only.
run_host $'tovrin-widgets-desktop\n--timeout\n30\nshow' --timeout 30
wait_for "the server widget from the file's service" "region_is 444 $work/server-file.png"
wait_for "the player widget of the file's player" "region_is 40 $work/player-file.png"
keep_screenshot own-settings.png
stop_host

# TOVRIN_SERVICE in the environment names another service over the file's.
TOVRIN_SERVICE=$variable_service run_host $'tovrin-widgets-desktop\nshow'
wait_for "the server widget from TOVRIN_SERVICE's service" "region_is 444 $work/server-variable.png"
stop_host
echo "drew the services and the player of its own settings, started with the given options alone"
