#!/usr/bin/env bash
# The desktop host under headless sway: a server widget placed at the top right is a layer surface
# anchored there, and on an output at scale 2 the screenshot's widget region is, pixel for pixel,
# `render --scale 2` of the same entry over the same background (inside the home screen's shape),
# which an upscaled buffer cannot match.
# Usage: wayland_check.sh TOVRIN-WIDGETS DEMO-SERVICE SCREENSHOT-FOLDER
tovrin_widgets=$1 demo_service=$2 shots=$3
source "$(dirname "$0")/desktop_test_support.sh"

"$tovrin_widgets" desktop add server --family systemSmall --at top-right --margin 20 >/dev/null ||
  fail "desktop add"
start_demo_service
start_sway 2 '#3366cc'
start_host

# The output is 400 x 300 logical pixels: the frame is 158 x 158 at 400 - 20 - 158 = 222, 20,
# which is 316 x 316 device pixels at 444, 40. Beside it the background shows.
wait_for_pixel 600 340 f6f8f4 "the widget's light background"
[ "$(pixel 430 100)" = 3366cc ] || fail "left of the widget is not the background"
[ "$(pixel 445 41)" = 3366cc ] || fail "the shape's corner is not the background"
work=$(mktemp -d)
cleanups+=("rm -rf $work")
keep_screenshot wayland.png
# The count is the service's: wait until the drawing is the answer's, not the placeholder's.
"$tovrin_widgets" render server --family systemSmall --scale 2 --service "$service_url" \
  -o "$work/render.png" || fail "render"
compare_region() {
  screenshot "$work/screen.png" || return 1
  convert "$work/screen.png" -crop 316x316+444+40 +repage "$work/region.png"
  convert -size 316x316 xc:'#3366cc' "$work/render.png" -composite "$work/expected.png"
  # The corners, where the shape's edge is blended, are left out of both.
  for picture in region expected; do
    convert "$work/$picture.png" -fill black -draw 'rectangle 0,0 69,69' \
      -draw 'rectangle 246,0 315,69' -draw 'rectangle 0,246 69,315' \
      -draw 'rectangle 246,246 315,315' "$work/$picture-inside.png"
  done
  different=$(compare -metric AE -fuzz 1% "$work/region-inside.png" "$work/expected-inside.png" null: 2>&1)
  [ "$different" = 0 ]
}
wait_for "the widget region's matching render --scale 2" compare_region
kill -0 "$host_pid" || fail "the host ended"
echo "anchored on the bottom layer at scale 2, as render --scale 2 draws it"
