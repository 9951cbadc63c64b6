#!/usr/bin/env bash
# A replay named on the command line is played before the main menu shows;
# Esc leaves it for the menu.  A relative name is found from the folder the
# game was started in, however the program itself was named.
source "$(dirname "$0")/lib.sh"

fw_prepare
fw_start "$SOURCE_DIR/tests/golden/jump_held_from_start.fwz"
fw_wait_log " preparing to show replay" 30 || fw_fail "the replay was not played"
fw_focus || fw_fail "no window to focus"
sleep 2
fw_screenshot playing >/dev/null
fw_keys Escape
fw_wait_log "MAIN MENU LOOP" 10 || fw_fail "no main menu after the replay"
fw_log_lines_in_order "Resetting menu" " preparing to show replay" "  quit from replay" "MAIN MENU LOOP" ||
    fw_fail "the replay did not come between the menu set-up and the menu"
fw_exit_by_menu 10 || fw_fail "the game did not leave through \"Exit\""
fw_wait_exit 10 || fw_fail "the game did not exit"

# The scratch directory plays the part of build/ and its parent that of
# the source tree: "cd build && game/frostwell game/replays/demo.fwz",
# "build/game/frostwell build/game/replays/demo.fwz", and from inside the
# game folder.
scratch=$(basename "$FW_TMP")
#     started in          program                 replay
forms="
$FW_TMP               game/frostwell          game/replays/demo.fwz
$(dirname "$FW_TMP")  $scratch/game/frostwell $scratch/game/replays/demo.fwz
$FW_GAME              ./frostwell             replays/demo.fwz
$FW_GAME/replays      ../frostwell            ./demo.fwz
"
while read -r dir program replay; do
    [ -n "$dir" ] || continue
    what="$program $replay in $dir"
    rm -f "$FW_LOG"
    fw_start_in "$dir" "$program" "$replay"
    fw_wait_log " play started" 30 || fw_fail "$what: the replay did not play ($(cat "$FW_TMP/game.out"))"
    fw_log_has " preparing to show replay" || fw_fail "$what: a game started, not the replay"
    fw_stop_game
    echo "ok: $what"
done <<<"$forms"
fw_pass
