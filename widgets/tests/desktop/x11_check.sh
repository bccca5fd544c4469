#!/usr/bin/env bash
# The desktop host under Xvfb: a server widget placed at the top right is drawn there (its
# background and the count's ink), a click opens its tap link through xdg-open (a stand-in that
# records what it was given), and "Remove" from its menu takes it out of the placement file.
# Usage: x11_check.sh TOVRIN-WIDGETS DEMO-SERVICE SCREENSHOT-FOLDER
tovrin_widgets=$1 demo_service=$2 shots=$3
source "$(dirname "$0")/desktop_test_support.sh"

stand_in=$(mktemp -d)
cleanups+=("rm -rf $stand_in")
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>%s/opened\n' "$stand_in" >"$stand_in/xdg-open"
chmod +x "$stand_in/xdg-open"
export PATH=$stand_in:$PATH

"$tovrin_widgets" desktop add server --family systemSmall --at top-right --margin 20 >/dev/null ||
  fail "desktop add"
start_demo_service
start_xvfb
start_host

# The frame: 158 x 158 at 800 - 20 - 158 = 622, 20. Without a compositor the shape's outside is
# the widget's ground, never black.
wait_for_pixel 700 174 f6f8f4 "the widget's light background"
[ "$(pixel 600 100)" = 000000 ] || fail "the screen left of the widget is not the bare root"
shot=$(mktemp --suffix=.png)
cleanups+=("rm -f $shot")
screenshot "$shot"
ink=$(darkest "$shot" 120x60+630+80)
awk -v ink="$ink" 'BEGIN { exit !(ink < 0.2) }' || fail "no dark ink of the count (darkest $ink)"
keep_screenshot x11.png

xdotool mousemove 700 100 click 1
wait_for "the tap link's opening" "grep -qx 'tovrinmc://home' $stand_in/opened"

# The menu's last item is Remove: Up from the top wraps to it.
xdotool mousemove 700 120 click 3
wait_for "the menu" "[ \$(xdotool search --onlyvisible --classname tovrin-widgets-desktop | wc -l) -ge 2 ]"
xdotool key Up Return
wait_for "the widget's removal from the file" "! grep -q 'kind = \"server\"' $XDG_CONFIG_HOME/tovrin/desktop.toml"
wait_for_pixel 700 174 000000 "the widget's leaving the screen"
kill -0 "$host_pid" || fail "the host ended"
# The hang-up of the session ends it as SIGTERM does: cleanly, with status 0.
kill -HUP "$host_pid"
wait "$host_pid"
status=$?
[ "$status" -eq 0 ] || fail "the host ended with status $status on SIGHUP"
echo "placed, drawn, clicked and removed on X11"
