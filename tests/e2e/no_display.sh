#!/usr/bin/env bash
# Without any display the game explains itself instead of failing inside
# the library, and writes nothing.
set -uo pipefail
: "${GAME_DIR:?GAME_DIR must name the built game folder}"
scratch=$(mktemp -d /tmp/frostwell-nodisplay.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cp -r "$GAME_DIR" "$scratch/game"
rm -f "$scratch/game/log.txt" "$scratch/game/frostwell.cfg"

out=$(cd "$scratch" && env -u DISPLAY timeout 20 "$scratch/game/frostwell" 2>&1 </dev/null)
status=$?
fail() { echo "FAIL: $*"; echo "--- output:"; echo "$out"; exit 1; }
[ $status -eq 1 ] || fail "exit code $status without a display"
grep -qF "No display found" <<<"$out" || fail "no plain message about the missing display"
grep -qF "xvfb-run -a -s '-screen 0 1024x768x24' $scratch/game/frostwell" <<<"$out" ||
    fail "no hint how to start under a virtual display"
[ ! -e "$scratch/game/frostwell.cfg" ] || fail "settings written without a display"
echo "PASS no_display"
