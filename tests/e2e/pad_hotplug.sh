#!/usr/bin/env bash
# A pad plugged in after start-up steers the menu within a second; pulled
# out while it runs the player right, the player stops and the game
# pauses.  No key is sent to the window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/support/pad.sh"
pad_require_namespace

fw_prepare
pad_start
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "no main menu"
grep -q "^  gamepads through SDL " "$FW_LOG" || fw_fail "SDL does not read the pads"
fw_log_has "  no pad plugged in yet" || fw_fail "a pad was found before one was plugged in"
sleep 1

pad_plug
fw_poll 2 eval 'grep -q "^  pad found: " "$FW_LOG"' || fw_fail "the pad plugged in was not found within 2 s"
pad_tap 0 # A on "Start Game"
fw_wait_log " play started" 10 || fw_fail "the pad's A did not start a game"
sleep 0.5
start=$(fw_screenshot game_start) || fw_fail "no screenshot"

# Run right with the stick and pull the pad out while it is held, the
# player still short of the wall.
pad_event "axis 0 32767"
sleep 0.3
pad_unplug
fw_wait_log "  pad unplugged" 5 || fw_fail "the game did not see the pad go"
fw_wait_log "  game paused" 5 || fw_fail "the game did not pause when the pad was pulled out"
sleep 0.5
fw_screenshot paused_by_unplug >/dev/null

# Plugged in again, the pad resumes the game; the player stands.
pad_plug
fw_poll 2 eval '[ "$(grep -c "^  pad found: " "$FW_LOG")" -ge 2 ]' || fw_fail "the pad was not found again"
pad_tap 4 # LB, which does nothing in the game: any button resumes
fw_wait_log "  game unpaused" 5 || fw_fail "the pad did not resume the game"
# A stick still held would have run the player into the right-hand wall
# by now; the ground floor there is as empty as at the start.
sleep 2
later=$(fw_screenshot resumed) || fw_fail "no screenshot"
pad_same_area "$start" "$later" 80x75+675+500 || fw_fail "the player still runs after the pad was pulled out"
pad_event "button 7 1" && sleep 0.2 && pad_event "button 7 0" # Start pauses again
fw_poll 5 eval '[ "$(grep -cx "  game paused" "$FW_LOG")" -ge 2 ]' || fw_fail "Start did not pause"
pad_tap 6 # Back leaves
fw_wait_log " play ended" 5 || fw_fail "Back on the pause screen did not leave the game"
fw_wait_log "MAIN MENU LOOP" 10 || true
fw_stop_game
fw_pass "pad plugged in and pulled out"
