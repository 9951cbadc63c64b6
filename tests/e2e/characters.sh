#!/usr/bin/env bash
# Character discovery in the real game: a broken character folder stops
# start-up with the character alert in the game window until it is
# answered, and is then left out; without any character the game refuses
# to start.
source "$(dirname "$0")/lib.sh"

# A folder whose sheet is missing, next to the built-in characters.
fw_prepare
mkdir -p "$FW_GAME/characters/broken"
printf '[frames] missing.pcx\r\n' >"$FW_GAME/characters/broken/broken.txt"
fw_start
fw_wait_log "Checking available characters" 30 || fw_fail "start-up did not reach the characters"
fw_point_at_game 10 || fw_fail "no game window"
sleep 1
fw_log_has " broken: error" && fw_fail "the broken character did not wait for its alert"
fw_screenshot broken-character-alert >/dev/null || fw_fail "no screenshot"
fw_hold Return
fw_wait_log " broken: error" 10 || fw_fail "the alert was not answered with Enter"
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "start-up did not go on after the broken character"
fw_exit_by_menu || fw_fail "the game did not leave through \"Exit\""
fw_wait_exit 10 || fw_fail "the game did not exit"
[ "$FW_STATUS" -eq 0 ] || fw_fail "exit code $FW_STATUS with a broken character"
grep -qE '^ getting palette from <\([0-9]+\) bramko>$' "$FW_LOG" || fw_fail "the default settings did not choose bramko"
fw_log_lines_in_order "" "UNINIT" "Freeing custom character memory" "Exiting Allegro" ||
    fw_fail "character memory not freed at shutdown"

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
