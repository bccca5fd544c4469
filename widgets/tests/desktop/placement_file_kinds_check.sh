#!/usr/bin/env bash
# The desktop host under Xvfb while its placement file is swapped for what it must not wait on or
# read without bound: a named pipe without a writer, then a link to /dev/zero. Each time it says
# why on standard error and keeps its widget live (a click still opens the tap link); `desktop
# add` refuses to write through the link. While another program holds the file's lock, a change
# from the widget's menu waits its turn without freezing the host, and lands once the lock is let
# go. One SIGTERM then ends the host.
# Usage: placement_file_kinds_check.sh TOVRIN-WIDGETS DEMO-SERVICE SCREENSHOT-FOLDER
tovrin_widgets=$1 demo_service=$2 shots=$3
source "$(dirname "$0")/desktop_test_support.sh"
# A host held up by a file would not end on SIGTERM: on the way out it is killed first.
trap 'kill -KILL "${host_pid:-}" 2>/dev/null; finish' EXIT

stand_in=$(mktemp -d)
cleanups+=("rm -rf $stand_in")
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>%s/opened\n' "$stand_in" >"$stand_in/xdg-open"
chmod +x "$stand_in/xdg-open"
export PATH=$stand_in:$PATH
file=$XDG_CONFIG_HOME/tovrin/desktop.toml

"$tovrin_widgets" desktop add server --family systemSmall --at top-right --margin 20 >/dev/null ||
  fail "desktop add"
start_demo_service
start_xvfb
start_host
wait_for_pixel 700 174 f6f8f4 "the widget's drawing"

# A click opens the tap link: the host's main loop is not held up. Each makes one more line.
clicks=0
click_opens() { # WHAT
  clicks=$((clicks + 1))
  xdotool mousemove 700 100 click 1
  wait_for "the tap link's opening $1" "[ \$(grep -cx 'tovrinmc://home' $stand_in/opened) = $clicks ]"
}
click_opens "before the swaps"

saved=$(mktemp)
cleanups+=("rm -f $saved")
cp "$file" "$saved"

mkfifo "$file.pipe"
mv -T "$file.pipe" "$file"
wait_for "the host's word on the pipe" "grep -qF '$file is a named pipe, not a regular file (the widgets stay as they were' $host_log"
click_opens "with a pipe in the file's place"

ln -s /dev/zero "$file.link"
mv -T "$file.link" "$file"
wait_for "the host's word on the link" "grep -qF '$file (a link to /dev/zero) is a device, not a regular file' $host_log"
click_opens "with a link to /dev/zero in the file's place"
refused=$("$tovrin_widgets" desktop add play --family control 2>&1)
[ $? = 1 ] && [[ $refused == *"$file (a link to /dev/zero) is a device, not a regular file"* ]] ||
  fail "desktop add through the link: $refused"
[ -c /dev/zero ] || fail "/dev/zero is no longer a device"

cp "$saved" "$file.new"
mv -T "$file.new" "$file"

# Another program holds the lock: Remove from the menu waits its turn, and the host stays live.
# The holder ends first on every way out, so that a host that waited for it could still end.
lock=$XDG_CONFIG_HOME/tovrin/.desktop.toml.lock
bash -c 'exec 9>>"$0" && flock 9 && exec sleep 600' "$lock" &
holder=$!
started+=($holder)
wait_for "the lock's holder" "! flock -n $lock true"
windows() { xdotool search --onlyvisible --classname tovrin-widgets-desktop | wc -l; }
xdotool mousemove 700 120 click 3
wait_for "the menu" "[ \$(windows) -ge 2 ]"
with_menu=$(windows)
xdotool key Up Return
wait_for "the menu's closing" "[ \$(windows) -lt $with_menu ]"
click_opens "while another program holds the lock"
grep -q 'kind = "server"' "$file" || fail "the widget was removed while the lock was held"
kill "$holder"
wait_for "the widget's removal from the file" "! grep -q 'kind = \"server\"' $file"
wait_for_pixel 700 174 000000 "the widget's leaving the screen"

# Ended, or a zombie that only waits to be reaped.
ended() { # PID
  local state
  state=$(ps -o stat= -p "$1")
  [ -z "$state" ] || [[ $state == Z* ]]
}
kill -TERM "$host_pid"
wait_for "the host's end on one SIGTERM" "ended $host_pid"
wait "$host_pid"
status=$?
[ "$status" = 0 ] || fail "the host ended with status $status"
echo "not held up by a pipe, a link to /dev/zero or a held lock; ended on one SIGTERM"
