#!/usr/bin/env bash
# Watching a replay named on the command line through the real loop: the
# replay marker, pause with Space, resume with Right, fast-forward, the
# game-over panel after the recorded death, and leaving with jump.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/support/picture.sh"

fw_prepare
replay="$FW_GAME/replays/golden.fwz"
cp "$SOURCE_DIR/tests/golden/jump_held_from_start.fwz" "$replay"
fw_start "$replay"
fw_wait_log " play started" 30 || fw_fail "the replay did not start"
fw_log_lines_in_order " init new game" " preparing to show replay" " setting up play data" \
    " play started" || fw_fail "playback set-up lines out of order"
fw_point_at_game || fw_fail "no window"
fw_expect_picture replay_start replay_marker 48x24+584+450 "the replay marker"

fw_hold space
fw_wait_log "  replay paused" 5 || fw_fail "Space did not pause the replay"
fw_picture replay_paused >/dev/null
sleep 1
fw_log_has "  replay unpaused" && fw_fail "the pause ended by itself"
fw_hold Right
fw_wait_log "  replay unpaused" 5 || fw_fail "Right did not resume the replay"

# Fast-forward to the recorded death (1267 ticks, four passes a tick:
# about 7 s, but the sanitized build showing the game at 2x needs more
# than 10; holding on after the death does no harm, the viewer waits).
xdotool keydown Right
sleep 20
xdotool keyup Right
sleep 1
fw_picture replay_game_over >/dev/null
fw_log_has " play ended" && fw_fail "the replay ended without the viewer"
fw_hold space
fw_wait_log "  quit from replay after death" 5 || fw_fail "jump after the death did not leave the replay"
fw_wait_log " play ended" 5 || fw_fail "the loop did not end"
fw_log_has "  player quit after dying" && fw_fail "playback took the live game's keys"
fw_wait_log "MAIN MENU LOOP" 20 || fw_fail "no main menu after the replay"
[ -e "$FW_GAME/replays/last_game.fwz" ] && fw_fail "a played-back replay was saved as the last game"
fw_exit_by_menu || fw_fail "the game did not leave through \"Exit\""
fw_pass
