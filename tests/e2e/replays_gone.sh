#!/usr/bin/env bash
# The replays folder deleted while the game runs: the end of a game says
# the last game could not be saved and goes on; the after-game menu's
# Watch Replay plays nothing and shows the menu again, Save Replay says the
# last game is not there; the replay browser opens on nothing; the game
# leaves normally and its settings are still saved.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/support/picture.sh"

fw_prepare
fw_start_at_menu
rm -rf "$FW_GAME/replays"
sleep 1.5
fw_keys Return
fw_wait_log " play started" 20 || fw_fail "the game did not start"
fw_play_to_the_end || fw_fail "the game did not end after the fall"

# The message box waits for a key before anything else happens.
sleep 1
shot=$(fw_picture save_failed) || fw_fail "no screenshot"
fw_log_has " replay_menu launched" && fw_fail "the after-game menu came without the failure message"
fw_log_has " player qualified for highscore" && fw_fail "the tables came before the failure message"
fw_press Return
fw_poll 10 eval 'fw_log_has " replay_menu launched" || fw_log_has " player qualified for highscore"' ||
    fw_fail "the game did not go on after the failure message"
if fw_log_has " player qualified for highscore"; then
    sleep 2
    fw_press Return
fi
fw_wait_log " replay_menu launched" 15 || fw_fail "no after-game menu"
[ ! -e "$FW_GAME/replays" ] || fw_fail "something made a replays folder"

sleep 0.5
fw_keys Down Return
fw_wait_log "  view replay selected" 5 || fw_fail "Watch Replay not chosen"
# The menu fades back in, later in a slower build.
menu_bright() {
    local shot
    shot=$(fw_picture menu_after_watch) || return 1
    bright=$(fw_brightness "$shot")
    awk -v b="$bright" 'BEGIN { exit !(b > 0.05) }'
}
sleep 1
fw_poll 10 menu_bright || fw_fail "the menu stayed dark after Watch Replay (${bright:-no screenshot})"
[ "$(grep -cxF " play started" "$FW_LOG")" -eq 1 ] || fw_fail "Watch Replay played something"

fw_keys Down Return
fw_wait_log "  save replay selected" 5 || fw_fail "Save Replay not chosen"
sleep 0.5
xdotool type --delay 100 "Tess"
fw_keys Return
xdotool type --delay 100 "kept"
fw_keys Return
sleep 0.7
fw_picture temporary_not_found >/dev/null || fw_fail "no screenshot"
fw_keys Return
sleep 0.3
fw_keys Escape
sleep 0.5
fw_keys Escape Escape # to "Main Menu", then take it

sleep 1
fw_keys Down Return
fw_wait_log " load replay selected" 5 || fw_fail "no way back to the main menu and its Load Replay"
sleep 1
fw_picture browser_without_folder >/dev/null || fw_fail "no screenshot"
fw_keys Escape
sleep 1
fw_exit_by_menu 10 || fw_fail "the game did not leave by the menu"
fw_wait_exit 10
[ "$FW_STATUS" = 0 ] || fw_fail "the game ended with $FW_STATUS"
fw_setting sound_volume >/dev/null || fw_fail "the settings were not saved"
fw_pass
