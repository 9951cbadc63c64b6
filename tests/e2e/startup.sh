#!/usr/bin/env bash
# Start-up and shutdown of the real game: the log's stage lines, the exit
# code, where the files go, the settings file, the fun-mode marker.
source "$(dirname "$0")/lib.sh"

# A first start without a settings file, from another current directory.
fw_prepare
fw_start
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "the game did not reach the main menu"
fw_exit_by_menu || fw_fail "the game did not leave through \"Exit\""
fw_wait_exit 10 || fw_fail "the game did not exit"
[ "$FW_STATUS" -eq 0 ] || fw_fail "exit code $FW_STATUS after a clean run"

[ "$(sed -n 1p "$FW_LOG")" = "Frostwell v1.2.1b - log file" ] || fw_fail "log title line"
[ "$(sed -n 2p "$FW_LOG")" = "----------------------------" ] || fw_fail "log dashes line"
fw_log_lines_in_order \
    "Game started with the following commands:" \
    "   $FW_GAME/frostwell" \
    "Working directory is:" \
    "   $FW_GAME/" \
    "" "INIT GAME" \
    "Creating hiscore tables" \
    "Initiating controls" \
    "Loading config file" \
    " *** failed" \
    "Resetting to default config" \
    "Setting fullscreen mode 1024x768" \
    "Installing timers" \
    "Installing keyboard" \
    "Installing sound" \
    "Installing joystick/gamepad" \
    "Reserving memory" \
    "Loading data" \
    "Initiating player" \
    "Loading SFX" \
    "Cleaning up" \
    "" "UNINIT" \
    "Saving config" \
    "  saving config and scores" \
    "Unloading datafile" \
    "Free buffer memory" \
    "Free highscore tables" \
    "Free player" \
    "Exiting Allegro" \
    "" "Done..." || fw_fail "stage lines of a first start"
fw_log_has "FUN MODE IS ON" && fw_fail "fun mode without its marker"
fw_log_has "    *** failed" && fw_fail "saving the settings failed"
[ -f "$FW_GAME/frostwell.cfg" ] || fw_fail "no frostwell.cfg after a clean exit"
[ ! -e "$FW_GAME/frostwell.cfg.new" ] || fw_fail "temporary settings file left behind"
[ ! -e "$FW_TMP/log.txt" ] && [ ! -e "$FW_TMP/frostwell.cfg" ] ||
    fw_fail "files written to the current directory instead of the game's"

# The second start reads the file it wrote; the fun-mode marker is seen.
first_log=$(cat "$FW_LOG")
touch "$FW_GAME/fun.frst.on"
fw_start --fullscreen --scale 2
fw_exit_by_menu 30 || fw_fail "second start did not leave through \"Exit\""
fw_wait_exit 30 || fw_fail "second start did not exit"
[ "$FW_STATUS" -eq 0 ] || fw_fail "exit code $FW_STATUS on the second start"
fw_log_lines_in_order "   --fullscreen" "   --scale" "   2" "Loading config file" "Setting fullscreen mode 1024x768" ||
    fw_fail "second start"
fw_log_has "Resetting to default config" && fw_fail "the saved settings file was not accepted"
fw_log_lines_in_order "Cleaning up" "FUN MODE IS ON" || fw_fail "fun-mode marker not seen"
grep -qxF "   $FW_GAME/frostwell" <<<"$first_log" || fw_fail "first log was not kept apart"
[ "$(grep -cxF 'INIT GAME' "$FW_LOG")" -eq 1 ] || fw_fail "log.txt not recreated at start"

# A log that cannot be written silences the log and nothing else.
rm -f "$FW_GAME/log.txt" "$FW_GAME/fun.frst.on"
mkdir "$FW_GAME/log.txt"
fw_start
fw_exit_by_menu 30 || fw_fail "start with an unwritable log did not leave through \"Exit\""
fw_wait_exit 30 || fw_fail "start with an unwritable log did not exit"
[ "$FW_STATUS" -eq 0 ] || fw_fail "exit code $FW_STATUS with an unwritable log"

fw_pass
