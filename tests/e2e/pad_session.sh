#!/usr/bin/env bash
# A whole session with the pad alone, no key sent to the window: a game
# run with the D-pad and the stick, jumping, paused with Start and
# abandoned with Back; a game played to its end, the initials, the
# after-game menu, saving the replay under the pad's default names,
# watching it to the end and leaving it with A (which must not start it
# again), the browser and its folder picker, B cancelling "press key"
# and LB bound for jump under Options > Controls, and Exit.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/support/pad.sh"
pad_require_namespace

fw_prepare
replays="$FW_GAME/replays"
tool="$FW_GAME/frostwell-replay"
rm -f "$replays"/*.fwz
mkdir -p "$replays/old"
cp "$SOURCE_DIR/tests/golden/jump_held_from_start.fwz" "$replays/old/a.fwz"
# Tables of empty entries, so that the played game enters them.
fw_settings weaken || fw_fail "cannot write weak tables"

log_count() { grep -cxF -- "$1" "$FW_LOG"; }
log_count_reaches() { [ "$(log_count "$2")" -ge "$1" ]; }
# Up, Down, Left, Right on the D-pad (axes 6 and 7 of the pad).
dpad_tap() {
    local d
    for d in "$@"; do
        case $d in
        Up) pad_hold_axis 7 -32767 0.15 ;;
        Down) pad_hold_axis 7 32767 0.15 ;;
        Left) pad_hold_axis 6 -32767 0.15 ;;
        Right) pad_hold_axis 6 32767 0.15 ;;
        esac
        sleep 0.35
    done
}

pad_start
pad_plug
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "no main menu"
fw_poll 5 eval 'grep -q "^  pad found: " "$FW_LOG"' || fw_fail "the pad was not found"
sleep 1

# A game: run left with the D-pad, right with the stick, jump with A.
pad_tap 0
fw_wait_log " play started" 10 || fw_fail "the pad's A did not start a game"
sleep 0.5
start=$(fw_screenshot pad_game_start) || fw_fail "no screenshot"
pad_hold_axis 6 -32767 0.6
pad_event "axis 0 32767"
sleep 0.3
pad_tap 0
pad_event "axis 0 0"
sleep 0.3
moved=$(fw_screenshot pad_game_moved) || fw_fail "no screenshot"
pad_same_area "$start" "$moved" 400x400+312+184 && fw_fail "the player did not move with the D-pad and the stick"
pad_tap 7
fw_wait_log "  game paused" 5 || fw_fail "Start did not pause"
sleep 0.5
fw_screenshot pad_paused >/dev/null
pad_tap 6
fw_wait_log " play ended" 5 || fw_fail "Back on the pause screen did not leave the game"
sleep 2 # the main menu fades in
fw_log_has " replay_menu launched" && fw_fail "an abandoned game went on to the after-game menu"

# A game played to its end: back and forth until the screen scrolls by
# itself and the player falls; A on the game-over panel ends it.  A game
# that falls from the ground floor scores nothing and enters no table:
# Play Again.
pad_play_to_the_end() {
    local game=$1 round
    fw_poll 10 log_count_reaches "$game" " play started" || fw_fail "game $game did not start"
    for round in $(seq 1 40); do
        log_count_reaches "$game" " play ended" && return 0
        pad_hold_axis 6 -32767 1.2
        pad_event "axis 0 32767"
        sleep 1.0
        pad_tap 0
        sleep 0.4
        pad_event "axis 0 0"
        pad_tap 0
    done
    fw_poll 10 log_count_reaches "$game" " play ended" || fw_fail "game $game played with the pad did not end"
}
pad_tap 0
for game in $(seq 2 9); do
    pad_play_to_the_end $game
    fw_poll 10 eval 'fw_log_has " player qualified for highscore" || log_count_reaches '$((game - 1))' " replay_menu launched"' ||
        fw_fail "game $game did not go on to the tables or the after-game menu"
    fw_log_has " player qualified for highscore" && break
    sleep 1
    pad_tap 0 # Play Again
done
fw_log_has " player qualified for highscore" || fw_fail "no game played with the pad scored a point"
sleep 2 # the panel slides in

# Three letters and the end mark of the initials, each chosen with A.
for i in $(seq 1 8); do
    fw_log_has "  saving config and scores" && break
    pad_tap 0
    sleep 0.5
done
fw_wait_log "  saving config and scores" 10 || fw_fail "the pad did not enter the initials"
fw_wait_log " replay_menu launched" 15 || fw_fail "no after-game menu"
sleep 1
fw_screenshot pad_after_game_menu >/dev/null

# Save Replay: A takes the default name and a dated file name.
dpad_tap Down Down
pad_tap 0
fw_wait_log "  save replay selected" 5 || fw_fail "Save Replay not chosen with the pad"
sleep 0.5
pad_tap 0
sleep 0.3
fw_screenshot pad_save_dialog >/dev/null
pad_tap 0
fw_poll 10 eval 'ls "$replays"/replay-*.fwz >/dev/null 2>&1' || fw_fail "the pad did not save the replay"
saved=$(ls "$replays"/replay-*.fwz)
"$tool" info "$saved" | grep -qx "name=Player" || fw_fail "the saved replay does not carry the pad's name"
sleep 0.5
fw_screenshot pad_saved >/dev/null
pad_tap 0 # OK on "Replay saved."
sleep 0.7

# Watch Replay to the recorded death (fast, right held), then A leaves;
# the press that left must not start the replay again.
games=$(log_count " play started")
dpad_tap Up
# A tap let go before the menu's next reading, as on a busy machine.
pad_event "button 0 1" "button 0 0"
fw_wait_log "  view replay selected" 5 || fw_fail "Watch Replay not chosen with the pad"
fw_poll 10 log_count_reaches $((games + 1)) " play started" || fw_fail "the replay did not start"
pad_event "axis 6 32767"
sleep 15
pad_event "axis 6 0"
sleep 1
fw_screenshot pad_replay_end >/dev/null
pad_tap 0
fw_wait_log "  quit from replay after death" 5 || fw_fail "A after the death did not leave the replay"
sleep 3
[ "$(log_count "  view replay selected")" = 1 ] || fw_fail "the A that left the replay started it again"
fw_screenshot pad_back_from_replay >/dev/null

# Main Menu, then the browser (.., old, last_game.fwz, replay-...): Y
# opens the folder picker and B leaves it; a replay chosen with A is left
# with Back before its end.
dpad_tap Down Down
pad_tap 0
sleep 2 # the main menu fades in
dpad_tap Down
pad_tap 0
fw_wait_log " load replay selected" 5 || fw_fail "Load Replay not chosen with the pad"
sleep 0.5
fw_screenshot pad_browser >/dev/null
pad_tap 3
sleep 0.5
fw_screenshot pad_folder_picker >/dev/null
pad_tap 1
dpad_tap Down Down
pad_tap 0
fw_poll 10 log_count_reaches 2 " preparing to show replay" || fw_fail "B did not leave the folder picker, or A did not play the replay"
sleep 1
pad_tap 6
fw_poll 5 log_count_reaches 1 "  quit from replay" || fw_fail "Back did not leave the replay"
sleep 2 # the main menu fades in

# In the picker the pad walks into old/ and takes it: the browser lists
# .., a.fwz; B leaves that replay and then the browser.
pad_tap 0
fw_poll 5 log_count_reaches 2 " load replay selected" || fw_fail "Load Replay not chosen again"
sleep 0.5
pad_tap 3
sleep 0.5
dpad_tap Down Down
pad_tap 0
sleep 0.5
fw_screenshot pad_picker_in_old >/dev/null
pad_tap 0
sleep 0.5
fw_screenshot pad_browser_in_old >/dev/null
dpad_tap Down
pad_tap 0
fw_poll 10 log_count_reaches 3 " preparing to show replay" || fw_fail "the replay in the folder taken with the pad was not played"
sleep 1
pad_tap 1
fw_poll 5 log_count_reaches 2 "  quit from replay" || fw_fail "B did not leave the replay"
sleep 2
pad_tap 0
fw_poll 5 log_count_reaches 3 " load replay selected" || fw_fail "Load Replay not chosen a third time"
sleep 0.5
pad_tap 1
sleep 1
fw_screenshot pad_left_browser >/dev/null
[ "$(log_count " preparing to show replay")" = 3 ] || fw_fail "B in the browser played a replay"

# Options > Controls > JUMP takes LB, kept in the settings at the exit.
dpad_tap Down Down
pad_tap 0
sleep 0.5
dpad_tap Down Down Down
pad_tap 0
sleep 0.5
dpad_tap Down Down
pad_tap 0
sleep 0.5
fw_screenshot pad_press_key >/dev/null
# B cancels the prompt (were it still up, the next A would be bound).
pad_tap 1
sleep 0.5
fw_screenshot pad_capture_cancelled >/dev/null
pad_tap 0
sleep 0.5
pad_tap 4
sleep 0.5
fw_screenshot pad_bound >/dev/null
# B twice leaves each menu: Controls, Options, then the main menu's Exit.
pad_tap 1 1
sleep 0.5
pad_tap 1 1
sleep 0.5
pad_tap 1 1
fw_wait_log "Showing credits" 10 || fw_fail "B twice on the main menu did not choose Exit"
pad_tap 1 # cuts the credits short
fw_wait_exit 30 || fw_fail "B twice on the main menu did not leave the game"
[ "$FW_STATUS" = 0 ] || fw_fail "the game ended with $FW_STATUS"
[ "$(fw_setting pad_jump)" = 10 ] || fw_fail "LB was not kept as the pad's jump (pad_jump $(fw_setting pad_jump))"
[ "$(fw_setting key_jump)" = 75 ] || fw_fail "the pad changed the jump key (key_jump $(fw_setting key_jump))"
fw_pass "a session with the pad alone"
