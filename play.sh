#!/usr/bin/env bash
# Builds the game (installing what is missing, generating its content)
# and starts it.
set -uo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh || exit 1
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j"$(nproc)" || exit 1
if [ -z "${DISPLAY:-}" ]; then
  echo "No display found: Frostwell needs an X display to open its window."
  echo "Showing the demo on a virtual display instead."
  echo "To play there yourself, run:  xvfb-run -a -s '-screen 0 1024x768x24' $build/game/frostwell"
  exec tools/demo.sh "$build/game"
fi
exec "$build/game/frostwell" "$@"
