#!/usr/bin/env bash
# The picture on a 1920x1080 desktop: full screen shows it at 2x, centred
# on black, with sharp square pixels; the command line chooses the window
# size for one run; "Window Size" in the graphics options resizes the
# window on the next frame and is kept; a settings file with the old
# reserved word (0) opens the window at "Auto" and keeps its tables.
FW_SCREEN=1920x1080x24
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/support/picture.sh"

# expect_scaled_menu: the 1280x960 picture at (320, 60) is made of 2x2
# blocks of one colour, brought back to 1x it shows the main menu's
# reference crop once the menu has faded in, and everything around it is
# black.
expect_scaled_menu() {
    local border
    # shellcheck disable=SC2086
    fw_expect_picture fullscreen_menu $FW_MAIN_MENU "the main menu brought back to 1x"
    border=$(/usr/bin/convert "$FW_TMP/screen.png" -fill black -draw "rectangle 320,60 1599,1019" \
        -colorspace gray -format '%[fx:maxima]' info:)
    [ "$border" = 0 ] || fw_fail "the border round the picture is not black ($FW_TMP/screen.png)"
}

# Main menu -> "Options" -> "GFX OPTIONS" -> "Window Size".
to_window_size() {
    fw_press Down Down Down Return Down Return Down Down
}

fw_prepare
fw_start_at_menu
fw_log_has "Setting fullscreen mode 1920x1080" || fw_fail "full screen is not the desktop's size"
fw_wait_shown 10 || fw_fail "the main menu did not fade in"
expect_scaled_menu
fw_exit_by_menu 10 || fw_fail "the game did not leave through \"Exit\""
fw_wait_exit 10 || fw_fail "the game did not exit"

# The command line chooses for this run only.
for args in "--windowed --scale 2" "--windowed --scale 9"; do
    rm -f "$FW_LOG"
    # shellcheck disable=SC2086
    fw_start_at_menu $args
    fw_log_has "Setting windowed mode 1280x960" || fw_fail "$args did not ask for a 1280x960 window"
    size=$(fw_window_size 5) || fw_fail "$args: no window"
    [ "$size" = 1280x960 ] || fw_fail "$args opened a window of $size"
    fw_exit_by_menu 10 || fw_fail "$args: the game did not leave through \"Exit\""
    fw_wait_exit 10 || fw_fail "$args: the game did not exit"
    [ "$FW_STATUS" -eq 0 ] || fw_fail "$args: exit code $FW_STATUS"
done
[ "$(fw_setting fullscreen)" = 1 ] || fw_fail "--windowed was saved"
[ "$(fw_setting window_scale)" = 0 ] || fw_fail "--scale was saved"

# A file as the game wrote it before "Window Size" existed: the word was
# reserved and always 0.  Windowed, with tables of empty entries and a
# key of its own, which a reset to the defaults would lose.
fw_settings weaken >/dev/null && fw_settings set fullscreen=0 window_scale=0 key_left=30 >/dev/null ||
    fw_fail "cannot write the settings"
tables_before=$(fw_settings show | grep -v '^config_ok\|^window_scale\|^fullscreen')
rm -f "$FW_LOG"
fw_start_at_menu
fw_log_has "Resetting to default config" && fw_fail "the old settings were not accepted"
fw_log_has "Setting windowed mode 1280x960" || fw_fail "the old settings did not open the Auto window"
fw_wait_shown 10 || fw_fail "the main menu did not fade in in the window"
sleep 1
to_window_size
fw_press Right # "Auto" -> "1x"
fw_wait_log "Switching to window (640x480)" 5 || fw_fail "\"Window Size\" 1x did not switch"
size=$(fw_window_size 5) || fw_fail "no window after the switch"
[ "$size" = 640x480 ] || fw_fail "\"Window Size\" 1x gave a window of $size"
fw_screenshot window_1x >/dev/null
fw_exit_by_menu 10 || fw_fail "the game did not leave through \"Exit\" after the switch"
fw_wait_exit 10 || fw_fail "the game did not exit after the switch"
[ "$(fw_setting window_scale)" = 1 ] || fw_fail "\"Window Size\" 1x was not saved"
tables_after=$(fw_settings show | grep -v '^config_ok\|^window_scale\|^fullscreen')
[ "$tables_before" = "$tables_after" ] || fw_fail "the tables or controls changed: $(diff <(echo "$tables_before") <(echo "$tables_after"))"

rm -f "$FW_LOG"
fw_start_at_menu
fw_log_has "Setting windowed mode 640x480" || fw_fail "\"Window Size\" 1x was not chosen at the next start"
fw_exit_by_menu 10 || fw_fail "the last start did not leave through \"Exit\""
fw_wait_exit 10 || fw_fail "the last start did not exit"
fw_pass
