#!/usr/bin/env bash
# The replay browser in the real window: listing and details, a damaged
# and a hostile file, walking into a directory and back, renaming a
# replay (Insert held with F2) and deleting one after the question.
source "$(dirname "$0")/lib.sh"

fw_prepare
replays="$FW_GAME/replays"
tool="$FW_GAME/frostwell-replay"
rm -f "$replays"/*.fwz # the shipped demo: the cursor walks a listing of known files
cp "$SOURCE_DIR/tests/golden/jump_held_from_start.fwz" "$SOURCE_DIR/tests/golden/long_combo_rejump_off.fwz" "$replays/"
mkdir "$replays/old"
cp "$SOURCE_DIR/tests/golden/jump_held_from_start.fwz" "$replays/old/"
head -c 98 /dev/urandom >"$replays/garbage.fwz"
echo "not a replay" >"$replays/notes.txt"
# A header that passes its check but claims two thousand million runs and
# carries texts without a terminator.
python3 - "$replays/hostile.fwz" <<'PY' || fw_fail "cannot write the hostile replay"
import struct, sys
stats = struct.pack('<5i', 7, 8, 9, 0, 10)
name, date = b'N' * 32, b'D' * 32
h = 2166136261
for b in stats + name + date:
    h = ((h ^ b) * 16777619) & 0xFFFFFFFF
open(sys.argv[1], 'wb').write(b'FWZ001' + struct.pack('<i', 0x7FFFFFFF) + name + date + stats + struct.pack('<I', h))
PY
"$tool" info "$replays/hostile.fwz" | grep -qx "count=0" || fw_fail "the hostile replay does not load as intended"
before=$("$tool" verify "$replays/jump_held_from_start.fwz") || fw_fail "golden replay does not verify"

fw_start_at_menu
sleep 1.5
fw_keys Down Return
fw_wait_log " load replay selected" 10 || fw_fail "Load Replay did not open the browser"
sleep 0.5
fw_screenshot browser_opened >/dev/null

# .., old, garbage.fwz, hostile.fwz, jump_held_from_start.fwz, long_combo_rejump_off.fwz
fw_keys Down Down Down
sleep 0.3
fw_screenshot hostile_details >/dev/null
kill -0 "$FW_PID" 2>/dev/null || fw_fail "the browser died on a hostile replay"

# Rename the replay under the cursor: Insert held while F2 is pressed.
fw_keys Down
xdotool keydown Insert && fw_hold F2 && xdotool keyup Insert
sleep 0.5
fw_screenshot rename_dialog >/dev/null
xdotool type --delay 120 "Ann B"
fw_keys Return
sleep 0.5
"$tool" info "$replays/jump_held_from_start.fwz" | grep -qx "name=Ann B" || fw_fail "the rename did not store the new name"
[ "$("$tool" verify "$replays/jump_held_from_start.fwz")" = "$before" ] || fw_fail "the rename changed the game"
fw_screenshot renamed >/dev/null

# Del on a damaged file does nothing; on a replay it asks first.
fw_keys Up Up Delete
sleep 0.5
[ -f "$replays/garbage.fwz" ] || fw_fail "a damaged file was deleted"
fw_keys Down Down Down Delete
sleep 0.7
fw_screenshot delete_question >/dev/null
fw_keys Return  # the question starts on "no"
sleep 0.5
[ -f "$replays/long_combo_rejump_off.fwz" ] || fw_fail "answering no deleted the replay"
fw_keys Delete
sleep 0.7
fw_keys Left Return
fw_poll 5 test ! -e "$replays/long_combo_rejump_off.fwz" || fw_fail "answering yes did not delete the replay"

# Deleting the last entry put the cursor back on the first: into old/,
# rename the copy there, and back up through its parent entry.
fw_keys Down Return
sleep 0.5
fw_screenshot in_old >/dev/null
fw_keys Down
xdotool keydown Insert && fw_hold F2 && xdotool keyup Insert
sleep 0.5
xdotool type --delay 120 "Old"
fw_keys Return
fw_poll 5 bash -c "\"$tool\" info \"$replays/old/jump_held_from_start.fwz\" | grep -qx name=Old" ||
    fw_fail "Enter on a directory did not go into it"
fw_keys Up Return
sleep 0.5
fw_keys Down Down Down Delete
sleep 0.7
fw_keys Left Return
fw_poll 5 test ! -e "$replays/hostile.fwz" || fw_fail "the parent entry did not lead back"
fw_screenshot back_up >/dev/null
kill -0 "$FW_PID" 2>/dev/null || fw_fail "the game ended in the browser"

fw_keys Escape
sleep 0.5
kill -0 "$FW_PID" 2>/dev/null || fw_fail "the game ended when the browser closed"
fw_pass
