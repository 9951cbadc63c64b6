#!/usr/bin/env bash
# After a game in the real window: a qualifying game takes typed initials
# into the tables of frostwell.cfg; the after-game menu saves the replay
# under a name (refusing one that leaves the replays folder, asking before
# overwriting), watches it, and the browser finds and plays it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/support/picture.sh"

fw_prepare
replays="$FW_GAME/replays"
tool="$FW_GAME/frostwell-replay"
rm -f "$replays"/*.fwz # only what this test saves, whatever the game folder ships

# Tables of empty entries, so that any game with a point enters all three.
fw_settings weaken || fw_fail "cannot write weak tables"

fw_start_at_menu
sleep 1.5
log_count() { grep -cxF -- "$1" "$FW_LOG"; }
log_count_reaches() { [ "$(log_count "$2")" -ge "$1" ]; }

# Run from wall to wall with a late jump: climbs a few floors, then the
# scrolling screen catches the player; jumping after death ends the game.
# A game that falls from the ground floor scores nothing: play again.
play_one_game() {
    local game=$1 cycle dir
    fw_poll 20 log_count_reaches "$game" " play started" || fw_fail "game $game did not start"
    for cycle in $(seq 1 30); do
        for dir in Right Left; do
            log_count_reaches "$game" " play ended" && return 0
            xdotool keydown $dir; sleep 1.0
            xdotool keydown space; sleep 0.2; xdotool keyup space
            sleep 0.2; xdotool keyup $dir
        done
    done
    fw_poll 5 log_count_reaches "$game" " play ended" || fw_fail "game $game did not end"
}
fw_keys Return
for game in 1 2 3 4; do
    play_one_game $game
    fw_poll 5 eval 'fw_log_has " player qualified for highscore" || log_count_reaches '$game' " replay_menu launched"' ||
        fw_fail "game $game did not go on to the tables or the after-game menu"
    fw_log_has " player qualified for highscore" && break
    sleep 1
    fw_keys Return # Play Again
done
fw_log_has " player qualified for highscore" || fw_fail "no game scored a point"
sleep 2 # the panel slides in
fw_screenshot initials_empty >/dev/null
xdotool type --delay 150 "zq!"
fw_wait_log "  saving config and scores" 10 || fw_fail "the tables were not saved"
fw_wait_log " replay_menu launched" 10 || fw_fail "no after-game menu"
fw_settings show >"$FW_TMP/tables" || fw_fail "cannot read the tables"
for table in scores floors combos; do
    [ "$(grep -c "^$table ZQ! " "$FW_TMP/tables")" -eq 1 ] || {
        cat "$FW_TMP/tables"
        fw_fail "the initials did not enter the $table table"
    }
done
[ -f "$replays/last_game.fwz" ] || fw_fail "no replays/last_game.fwz"
last=$("$tool" verify "$replays/last_game.fwz") || fw_fail "the last game does not verify"
sleep 1
menu_before=$(fw_picture after_game_menu) || fw_fail "no picture of the after-game menu"

# Save Replay: a file name that leaves the folder is refused.
fw_keys Down Down Return
fw_wait_log "  save replay selected" 5 || fw_fail "Save Replay not chosen"
sleep 0.5
xdotool type --delay 100 "Tess"
fw_keys Return
xdotool type --delay 100 "../escape"
fw_keys Return
sleep 0.7
fw_screenshot refused_name >/dev/null
fw_keys Return
sleep 0.3
[ ! -e "$FW_GAME/escape.fwz" ] || fw_fail "a file name with .. was saved outside replays"
for i in 1 2 3 4 5 6 7 8 9; do fw_keys BackSpace; done
xdotool type --delay 100 "best run.txt"
fw_keys Return
fw_poll 5 test -f "$replays/best run.fwz" || fw_fail "the replay was not saved as 'best run.fwz'"
sleep 0.5
fw_screenshot saved >/dev/null
fw_keys Return
# Back in the menu, nothing of the taller save dialog stays below its panel.
sleep 0.7
menu_after=$(fw_picture after_game_menu_after_saving) || fw_fail "no picture of the menu after saving"
band=$(/usr/bin/convert \( "$menu_before" -crop 380x40+120+305 +repage \) \( "$menu_after" -crop 380x40+120+305 +repage \) \
    -compose difference -composite -colorspace gray -threshold 0 -format '%[fx:round(mean*w*h)]' info:)
[ "$band" = 0 ] || fw_fail "after saving, $band pixels of the save dialog stay under the after-game menu"
"$tool" info "$replays/best run.fwz" | grep -qx "name=Tess" || fw_fail "the saved replay does not carry the name"
[ "$("$tool" verify "$replays/best run.fwz")" = "$last" ] || fw_fail "the saved replay is not the last game"

# Saving again under the same name asks first; yes replaces it.
fw_keys Return
sleep 0.5
xdotool type --delay 100 "Anna"
fw_keys Return
xdotool type --delay 100 "best run"
fw_keys Return
sleep 0.7
fw_screenshot overwrite_question >/dev/null
fw_keys Left Return
sleep 0.7
fw_keys Return
fw_poll 5 bash -c "\"$tool\" info \"$replays/best run.fwz\" | grep -qx name=Anna" ||
    fw_fail "answering yes did not overwrite the replay"

# Watch Replay plays the last game; Esc leaves it.
fw_keys Up Return
fw_wait_log "  view replay selected" 5 || fw_fail "Watch Replay not chosen"
fw_wait_log " preparing to show replay" 10 || fw_fail "the last game was not played back"
sleep 2
fw_screenshot watching >/dev/null
fw_keys Escape
fw_wait_log "  quit from replay" 5 || fw_fail "Esc did not leave the replay"
sleep 1

# Main Menu, then the browser finds the saved replay and plays it.
fw_keys Down Down Return
sleep 1.5
fw_keys Down Return
fw_wait_log " load replay selected" 5 || fw_fail "Load Replay not chosen"
sleep 0.5
# .., best run.fwz, last_game.fwz
fw_keys Down
sleep 0.3
fw_screenshot browser_finds_it >/dev/null
fw_keys Return
fw_poll 10 log_count_reaches 2 " preparing to show replay" ||
    fw_fail "the chosen replay was not played"
sleep 1
fw_keys Escape
fw_poll 5 log_count_reaches 2 "  quit from replay" || fw_fail "Esc did not leave the chosen replay"
kill -0 "$FW_PID" 2>/dev/null || fw_fail "the game ended"
fw_pass
