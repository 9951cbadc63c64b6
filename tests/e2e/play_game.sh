#!/usr/bin/env bash
# A game through the real loop: start from the menu, a screenshot with
# F1, pause and resume, climb with held keys, let the screen scroll the
# player out, end the game with jump, and check the log and the saved last
# game.  The HUD of the first frame and the pause text are compared with
# reference pictures.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/support/picture.sh"

fw_prepare
fw_start_at_menu
sleep 1.5
fw_keys Return
fw_wait_log " new game selected" 10 || fw_fail "Start Game was not taken"
fw_wait_log " play started" 20 || fw_fail "the game did not start"
fw_log_lines_in_order " init new game" " setting up for replay recording" " creating map layout" \
    " setting up play data" " play started" || fw_fail "game set-up lines out of order"
sleep 0.5
start=$(fw_picture game_start) || fw_fail "no screenshot"

# Left column: wall, clock at 0, empty combo meter and the start of the
# score line are the same in every game.
fw_expect_reference "$start" game_start_hud 60x480+0+0 "the first frame's heads-up display"

# F1 saves the composed frame beside the program.
fw_hold F1
shot="$FW_GAME/frostwell000.pcx"
fw_poll 5 test -s "$shot" || fw_fail "F1 did not save $shot"
[ "$(/usr/bin/identify -format '%wx%h' "$shot")" = 640x480 ] || fw_fail "the screenshot is not 640x480"

fw_hold Escape
fw_wait_log "  game paused" 5 || fw_fail "ESC did not pause"
fw_expect_picture game_paused game_paused_text 300x120+170+150 "the pause text"
fw_hold Return
fw_wait_log "  game unpaused" 5 || fw_fail "a key did not resume"

picture_climbing() { fw_log_has " play ended" || fw_picture climbing >/dev/null; }
fw_play_to_the_end picture_climbing || fw_fail "the game did not end after the fall"
fw_log_has "  player quit after dying" && fw_fail "the game ended by ESC, not by jump"

last="$FW_GAME/replays/last_game.fwz"
fw_poll 5 test -s "$last" || fw_fail "replays/last_game.fwz was not saved"
verdict=$("$FW_GAME/frostwell-replay" verify "$last") || fw_fail "the saved game does not verify: $verdict"
echo "$verdict"
fw_pass
