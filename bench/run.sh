#!/usr/bin/env bash
# Prints every benchmark figure.  Usage: bench/run.sh [BUILD_DIR]
# Drawing is timed under a virtual X display when xvfb-run is there; the
# game itself always runs under one.
set -uo pipefail
build=$(cd "${1:-build}" && pwd) || exit 1
game="$build/game"
run_shown() {
  if command -v xvfb-run >/dev/null; then
    timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" "$@" 2>/dev/null
  else
    "$@"
  fi
}
run_shown "$build/bench/frostwell-draw-bench" "$game"
"$build/bench/frostwell-sound-load-bench" "$game"
"$build/bench/frostwell-logic-bench" "$(dirname "$0")/../tests/golden/speed_ups_rejump_on.fwz"
BUILD_DIR="$build" timeout 180 bash "$(dirname "$0")/game_figures.sh" "$game" 2>/dev/null
# Sharing climbs: rendering replays to GIF and verifying many at once.
bash "$(dirname "$0")/share_figures.sh" "$build"
# Sharing as a video: MP4, WebM and GIF side by side.
timeout 1200 bash "$(dirname "$0")/video_figures.sh" "$build"
BUILD_DIR="$build" timeout 300 bash "$(dirname "$0")/scale_figures.sh" "$game" 2>/dev/null
# The hall of fame: uploads against verify, boards with 100,000 entries.
timeout 900 bash "$(dirname "$0")/hall_figures.sh" "$build"
