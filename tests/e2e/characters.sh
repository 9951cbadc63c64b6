#!/usr/bin/env bash
# Characters in the real game: a broken character folder stops start-up
# with the character alert in the game window until it is answered, and is
# then left out; a character whose sheet vanished after start-up shows the
# alert at game set-up and the game goes on with its preview; without any
# character the game refuses to start.
source "$(dirname "$0")/lib.sh"

# The alert is white on a black screen: a dark picture with white in it.
expect_alert_picture() {
    local png
    png=$(fw_screenshot "$1") || fw_fail "no screenshot"
    /usr/bin/convert "$png" -colorspace Gray -format '%[fx:mean] %[fx:maxima]' info: |
        awk '{ exit !($1 < 0.1 && $2 > 0.9) }' || fw_fail "the alert is not white on black ($png)"
}

# A folder whose sheet is missing, next to the built-in characters.
fw_prepare
mkdir -p "$FW_GAME/characters/broken"
printf '[frames] missing.pcx\r\n' >"$FW_GAME/characters/broken/broken.txt"
fw_start
fw_wait_log "Checking available characters" 30 || fw_fail "start-up did not reach the characters"
fw_point_at_game 10 || fw_fail "no game window"
sleep 1
fw_log_has " broken: error" && fw_fail "the broken character did not wait for its alert"
expect_alert_picture broken-character-alert
fw_hold Return
fw_wait_log " broken: error" 10 || fw_fail "the alert was not answered with Enter"
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "start-up did not go on after the broken character"
fw_exit_by_menu || fw_fail "the game did not leave through \"Exit\""
fw_wait_exit 10 || fw_fail "the game did not exit"
[ "$FW_STATUS" -eq 0 ] || fw_fail "exit code $FW_STATUS with a broken character"
grep -qE '^ getting palette from <\([0-9]+\) bramko>$' "$FW_LOG" || fw_fail "the default settings did not choose bramko"
fw_log_lines_in_order "" "UNINIT" "Freeing custom character memory" "Exiting Allegro" ||
    fw_fail "character memory not freed at shutdown"

# The sheet vanishes after start-up: the alert comes at game set-up, and
# the game is played with the preview standing in for the frames.
fw_prepare
fw_start
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "the game did not reach the main menu"
rm "$FW_GAME/characters/bramko/bramko.pcx"
fw_point_at_game 10 || fw_fail "no game window"
for try in 1 2 3 4 5; do
    fw_keys Return
    fw_wait_log " loading custom character: bramko" 3 && break
done
fw_log_has " loading custom character: bramko" || fw_fail "\"Start Game\" did not set up a game"
sleep 1
fw_log_has " cc done" && fw_fail "game set-up did not wait for the alert"
expect_alert_picture vanished-sheet-alert
fw_hold Return
fw_wait_log " cc done" 10 || fw_fail "the alert at game set-up was not answered with Enter"
fw_wait_log " play started" 10 || fw_fail "the game did not start after the alert"
fw_hold Right 0.5
sleep 1
kill -0 "$FW_PID" 2>/dev/null || fw_fail "the game ended while playing with the stand-in frames"
fw_screenshot vanished-sheet-play >/dev/null || fw_fail "no screenshot"

# No character folder at all: the game cannot start.
fw_prepare
rm -rf "$FW_GAME/characters"
mkdir "$FW_GAME/characters"
fw_start
fw_collect_messages 30 || fw_fail "the game did not end without characters"
expected=$'No characters available.\nPlease reinstall game or add custom characters.\nRefer to readme.txt.\n----\nFailed to initialize the game.\n----'
[ "$(cat "$FW_TMP/messages")" = "$expected" ] || {
    cat "$FW_TMP/messages"
    fw_fail "message boxes without characters"
}
[ "$FW_STATUS" = 1 ] || fw_fail "exit code ${FW_STATUS:-none} without characters"
fw_log_lines_in_order "Checking available characters" " *** no characters available" \
    "* Failed to initialize the game *" || fw_fail "log without characters"

fw_pass
