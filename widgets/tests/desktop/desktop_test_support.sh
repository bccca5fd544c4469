# Shared by the desktop host's tests (sourced): a demo service at one fixed moment, Xvfb, headless
# sway, pixel reads, and the end of every process they start on every way out.
#   $tovrin_widgets  the tovrin-widgets program    $demo_service  tovrin-demo-service
#   $shots           the folder the screenshots are kept in
set -u

started=()
cleanups=()
finish() {
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    # A stopped one is resumed first, so that it ends too. Never after the SIGTERM: a program
    # ending under LeakSanitizer stops itself to scan its memory, and a SIGCONT then would
    # cancel that stop and leave it waiting for ever.
    kill -CONT "${started[i]}" 2>/dev/null
    kill "${started[i]}" 2>/dev/null
  done
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    wait "${started[i]}" 2>/dev/null
  done
  for cleanup in "${cleanups[@]}"; do
    eval "$cleanup"
  done
}
trap finish EXIT

fail() {
  echo "FAILED: $*"
  [ -f "${host_log:-}" ] && sed 's/^/host: /' "$host_log"
  exit 1
}

# Polls COMMAND (a shell text) until it succeeds, for up to a minute: a loaded machine gets there
# late, never wrongly.
wait_for() { # what COMMAND
  local what=$1 command=$2
  for _ in $(seq 600); do
    eval "$command" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "last: $(eval "$command" 2>&1 | tail -1)"; fail "$what did not happen within a minute"
}

# A demo service serving 2025-01-01T00:00:00Z; sets $service_url.
start_demo_service() {
  exec 7< <(exec "$demo_service" --now 1735689600)
  started+=($!)
  local line
  read -r line <&7 || fail "the demo service did not start"
  service_url=${line##* }
}

# Xvfb on a free display, SIZE (800x600 unless given); sets DISPLAY.
start_xvfb() { # [SIZE]
  local numbers
  numbers=$(mktemp)
  cleanups+=("rm -f $numbers")
  Xvfb -displayfd 8 -screen 0 "${1:-800x600}x24" -nolisten tcp -noreset 8>"$numbers" 2>/dev/null &
  started+=($!)
  wait_for "Xvfb's start" "[ -s $numbers ]"
  export DISPLAY=:$(cat "$numbers")
  unset WAYLAND_DISPLAY
}

# Headless sway (as nobody: it refuses root) on an output of 800x600 pixels at SCALE, with a solid
# background of BACKGROUND; sets WAYLAND_DISPLAY, XDG_RUNTIME_DIR and SWAYSOCK.
start_sway() { # SCALE BACKGROUND
  runtime=$(mktemp -d /tmp/tovrin-sway.XXXXXX)
  cleanups+=("rm -rf $runtime")
  chown nobody:nogroup "$runtime"
  chmod 700 "$runtime"
  printf 'xwayland disable\noutput HEADLESS-1 resolution 800x600 position 0 0 scale %s bg %s solid_color\n' \
    "$1" "$2" >"$runtime/sway.conf"
  chmod 644 "$runtime/sway.conf"
  env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_RENDERER=pixman setpriv --reuid=nobody --regid=nogroup --clear-groups \
    sway -c "$runtime/sway.conf" >"$runtime/sway.log" 2>&1 &
  started+=($!)
  wait_for "sway's start" "ls $runtime/sway-ipc.*.sock && [ -S $runtime/wayland-1 ]"
  export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-1 GDK_BACKEND=wayland
  SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock)
  export SWAYSOCK
  unset DISPLAY
}

# Starts the desktop host with ARGUMENTS against the demo service; output in $host_log.
start_host() {
  host_log=$(mktemp)
  cleanups+=("rm -f $host_log")
  "$tovrin_widgets" desktop --service "$service_url" "$@" >"$host_log" 2>&1 &
  host_pid=$!
  started+=($host_pid)
}

screenshot() { # FILE
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    grim "$1"
  else
    import -window root "$1"
  fi
}

# The pixel at X,Y of the screen now, as RRGGBB.
pixel() { # X Y
  local shot
  shot=$(mktemp --suffix=.png)
  screenshot "$shot" && convert "$shot" -format "%[hex:p{$1,$2}]" info: | cut -c1-6 | tr A-F a-f
  rm -f "$shot"
}

# Waits until the screen's pixel at X,Y is COLOUR (RRGGBB).
wait_for_pixel() { # X Y COLOUR WHAT
  wait_for "$4 ($3 at $1,$2)" "[ \"\$(pixel $1 $2)\" = $3 ]"
}

# The darkest intensity (0…1) in the WIDTHxHEIGHT+X+Y region of FILE.
darkest() { # FILE GEOMETRY
  convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:minima]' info:
}

keep_screenshot() { # NAME
  mkdir -p "$shots"
  screenshot "$shots/$1"
}
