#!/usr/bin/env bash
# The title screen, the instructions and the credits in the real window:
# F1 saves one screenshot; the instructions come up with the key that
# chose them still held and stay until a fresh press; "Exit" shows the
# credits for three seconds and the game ends with code 0.
source "$(dirname "$0")/lib.sh"

# Mean difference of two screenshots, 0 (same) to 1.
difference() {
    /usr/bin/convert "$1" "$2" -compose difference -composite -colorspace gray -format '%[fx:mean]' info:
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

fw_prepare
fw_start
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "the game did not reach the main menu"
fw_point_at_game || fw_fail "no game window"
fw_wait_shown 10 || fw_fail "the main menu did not fade in"
sleep 0.5
menu=$(fw_screenshot main_menu) || fw_fail "no screenshot of the main menu"

# F1 held on the title screen saves one picture of the menu frame, however
# long it is held.
fw_hold F1 0.8
sleep 0.5
shots=$(cd "$FW_GAME" && ls frostwell*.pcx 2>/dev/null | tr '\n' ' ')
[ "$shots" = "frostwell000.pcx " ] || fw_fail "F1 on the title screen saved \"$shots\""
size=$(/usr/bin/identify -format '%wx%h' "$FW_GAME/frostwell000.pcx") || fw_fail "the screenshot does not read"
[ "$size" = "640x480" ] || fw_fail "the screenshot is $size"

# "Instructions", chosen with Enter held for a second.
fw_press Down Down
xdotool keydown Return
fw_wait_log " instructions selected" 10 || { xdotool keyup Return; fw_fail "Instructions was not chosen"; }
sleep 1
xdotool keyup Return
sleep 1
shown=$(fw_screenshot instructions) || fw_fail "no screenshot of the instructions"
fw_game_ended && fw_fail "the game ended on the instructions"
b=$(fw_brightness "$shown")
at_least "$b" 0.05 || fw_fail "the instructions are not on the screen (brightness $b)"
d=$(difference "$menu" "$shown")
at_least "$d" 0.05 || fw_fail "the instructions look like the main menu (difference $d)"
sleep 1
still=$(fw_screenshot instructions_later) || fw_fail "no second screenshot of the instructions"
d=$(difference "$shown" "$still")
at_least 0.02 "$d" || fw_fail "the instructions closed without a fresh key (difference $d)"

# Space leaves them for the menu, back on "Instructions", where "Exit"
# shows the credits.
fw_press space
sleep 1.5
back=$(fw_screenshot back_in_menu) || fw_fail "no screenshot after the instructions"
d=$(difference "$back" "$shown")
at_least "$d" 0.05 || fw_fail "the instructions stayed after Space (difference $d)"
# Taken with Enter: ESC still held as the credits come up cuts them short.
fw_press Down Down Return
fw_wait_log "Showing credits" 5 || fw_fail "\"Exit\" did not show the credits"
sleep 1.2
credits=$(fw_screenshot credits) || fw_fail "no screenshot of the credits"
fw_game_ended && fw_fail "the credits did not stay for their three seconds"
b=$(fw_brightness "$credits")
at_least "$b" 0.05 || fw_fail "the credits are not on the screen (brightness $b)"
d=$(difference "$back" "$credits")
at_least "$d" 0.02 || fw_fail "the credits look like the main menu (difference $d)"

fw_wait_exit 15 || fw_fail "the game did not end after the credits"
[ "$FW_STATUS" -eq 0 ] || fw_fail "exit code $FW_STATUS"
fw_log_lines_in_order "MAIN MENU LOOP" " instructions selected" "" "Showing credits" "" "UNINIT" \
    "Saving config" "" "Done..." || fw_fail "log lines of the instructions and the credits"
fw_pass
