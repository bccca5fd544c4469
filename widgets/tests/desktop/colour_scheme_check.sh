#!/usr/bin/env bash
# The desktop host under Xvfb on a session bus of its own (run under dbus-run-session): it draws in
# the style the desktop portal's colour-scheme setting prefers, and draws again when the setting
# changes; a second host in the same session sees the first one on the bus and ends.
# Usage: colour_scheme_check.sh TOVRIN-WIDGETS DEMO-SERVICE PORTAL-STAND-IN
tovrin_widgets=$1 demo_service=$2 portal=$3 shots=
source "$(dirname "$0")/desktop_test_support.sh"

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"
exec 9< <(exec "$portal" 2)
portal_pid=$!
started+=($portal_pid)
read -r line <&9 && [ "$line" = ready ] || fail "the portal stand-in did not start"

"$tovrin_widgets" desktop add server --family systemSmall --at top-left --margin 10 >/dev/null ||
  fail "desktop add"
start_demo_service
start_xvfb
start_host
wait_for_pixel 20 160 f6f8f4 "the light style the portal prefers"
kill -USR1 "$portal_pid"
wait_for_pixel 20 160 090c09 "the dark style after the portal's change"
kill -USR1 "$portal_pid"
wait_for_pixel 20 160 f6f8f4 "the light style again"

second=$("$tovrin_widgets" desktop --service "$service_url" 2>&1)
status=$?
[ $status = 0 ] && [ "$second" = "tovrin-widgets-desktop: the desktop host already runs in this session" ] ||
  fail "a second host: status $status, said: $second"
kill -0 "$host_pid" || fail "the first host ended"
echo "followed the portal's colour scheme; one host per session"
