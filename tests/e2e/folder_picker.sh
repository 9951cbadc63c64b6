#!/usr/bin/env bash
# The replay browser's folder picker (F1) on a 1920x1080 screen: drawn in
# the game's picture at 2x like every other screen, steered by keys, Esc
# leaves the browser's folder as it was, taking a folder moves the
# browser there, and a request to leave reaches it.
export FW_SCREEN=1920x1080x24
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/support/picture.sh"

fw_prepare
replays="$FW_GAME/replays"
mkdir -p "$replays/old"
cp "$SOURCE_DIR/tests/golden/jump_held_from_start.fwz" "$replays/b.fwz"
cp "$SOURCE_DIR/tests/golden/jump_held_from_start.fwz" "$replays/old/a.fwz"

# Del on the replay under the cursor, and "yes".
delete_under_cursor() {
    fw_keys Delete
    sleep 0.7
    fw_keys Left Return
}

fw_start_at_menu
sleep 1.5
fw_keys Down Return
fw_wait_log " load replay selected" 10 || fw_fail "Load Replay did not open the browser"
sleep 0.5
browser=$(fw_picture browser) || fw_fail "the browser is not a sharp 2x picture"

# The picker lists "[ take this folder ]", "..", "old".
fw_keys F1
sleep 0.7
picker=$(fw_picture folder_picker) || fw_fail "the folder picker is not a sharp 2x picture"
d=$(/usr/bin/convert "$browser" "$picker" -compose difference -composite -colorspace gray -format '%[fx:mean]' info:)
awk -v d="$d" 'BEGIN { exit !(d > 0.002) }' || fw_fail "F1 did not change the picture (difference $d)"

# Esc: the browser stays in replays/ (.., old, b.fwz, demo.fwz).
fw_keys Down Down Return Escape
sleep 0.5
fw_keys Down Down
delete_under_cursor
fw_poll 5 test ! -e "$replays/b.fwz" || fw_fail "after Esc in the picker the browser is not in replays/ any more"

# Into old/ and take it: the browser lists .., a.fwz.
fw_keys F1
sleep 0.5
fw_keys Down Down Return
sleep 0.5
fw_picture folder_picker_in_old >/dev/null || fw_fail "the picker in old/ is not a sharp 2x picture"
fw_keys Return
sleep 0.5
fw_keys Down
delete_under_cursor
fw_poll 5 test ! -e "$replays/old/a.fwz" || fw_fail "taking old/ in the picker did not move the browser there"
[ -e "$FW_GAME/replays/demo.fwz" ] || fw_fail "the wrong replay was deleted"

# SIGTERM while the picker is up ends the game as "Exit" does.
fw_keys F1
sleep 0.5
kill -TERM "$FW_PID"
fw_wait_exit 15 || fw_fail "SIGTERM did not end the game in the folder picker"
[ "$FW_STATUS" = 0 ] || fw_fail "exit code $FW_STATUS after SIGTERM in the picker"
fw_log_lines_in_order "Leaving at the desktop's request" "Saving config" "Done..." ||
    fw_fail "not the ordinary shutdown after SIGTERM in the picker"
fw_pass
