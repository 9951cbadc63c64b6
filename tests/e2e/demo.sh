#!/usr/bin/env bash
# Without a display, the demo script plays the shipped demo replay on a
# virtual display of its own, saves its screenshots, says where they are
# and leaves the game through its menu.  The script waits for what the
# game shows, so a slow build or a busy machine only makes it take longer.
set -uo pipefail
: "${GAME_DIR:?GAME_DIR must name the built game folder}"
: "${SOURCE_DIR:?SOURCE_DIR must name the source folder}"
source "$SOURCE_DIR/tests/e2e/support/picture.sh"
scratch=$(mktemp -d /tmp/frostwell-demo.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cp -r "$GAME_DIR" "$scratch/game"
rm -f "$scratch/game/log.txt" "$scratch/game/frostwell.cfg"

out=$(cd "$scratch" && env -u DISPLAY -u FW_UNDER_XVFB BUILD_DIR="$scratch" \
      timeout 540 bash "$SOURCE_DIR/tools/demo.sh" "$scratch/game" 2>&1 </dev/null)
status=$?
fail() { echo "FAIL: $*"; echo "--- output:"; echo "$out"; exit 1; }
[ $status -eq 0 ] || fail "exit code $status"
shots="$scratch/game/demo-screenshots"
grep -qF "$shots/demo1.png" <<<"$out" || fail "the user is not told where the screenshots are"
for n in 1 2 3 4 5 6 7; do
    [ "$(identify -format '%w %h' "$shots/demo$n.png" 2>/dev/null)" = "640 480" ] ||
        fail "demo$n.png is not a 640x480 picture"
done
# The climb moves: no two pictures of the replay are the same.
[ "$(md5sum "$shots"/demo[1-6].png | cut -d' ' -f1 | sort -u | wc -l)" = 6 ] ||
    fail "some screenshots of the climb are identical"
fw_matches "$shots/demo6.png" $FW_GAME_OVER_PANEL || fail "demo6.png does not show the game-over panel"
fw_matches "$shots/demo7.png" $FW_MAIN_MENU || fail "demo7.png does not show the main menu"
log="$scratch/game/log.txt"
grep -qxF " preparing to show replay" "$log" || fail "the demo was not played"
grep -qxF "Done..." "$log" || fail "the game did not end cleanly"
mkdir -p "${BUILD_DIR:-$scratch}/e2e-artifacts/demo" && cp "$shots"/*.png "${BUILD_DIR:-$scratch}/e2e-artifacts/demo/"
echo "PASS demo"
