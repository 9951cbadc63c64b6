#!/usr/bin/env bash
# "Fullscreen" in the graphics options switches the real display on the
# next frame, both ways, and the next start comes up in the mode chosen.
source "$(dirname "$0")/lib.sh"

# Main menu -> "Options" -> "GFX OPTIONS" -> "Fullscreen".
toggle_fullscreen() {
    fw_press Down Down Down Return Down Return Down Return
}

titled_window_viewable() {
    local w
    w=$(xdotool search --name "^${FW_TITLE//./\\.}\$" 2>/dev/null | head -n 1) || return 1
    xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable'
}

fw_prepare
fw_start
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "the game did not reach the main menu"
fw_log_has "Setting fullscreen mode 1024x768" || fw_fail "a first start is not full screen"
fw_point_at_game || fw_fail "no game window"
fw_wait_shown 10 || fw_fail "the main menu did not fade in"
sleep 0.5
toggle_fullscreen
fw_wait_log "Switching to window (640x480)" 10 || fw_fail "no switch to the window"
fw_poll 5 titled_window_viewable || fw_fail "the game's window is not shown"
fw_window 5 >/dev/null || fw_fail "no window shown"
sleep 0.5
fw_screenshot windowed >/dev/null
fw_exit_by_menu 10 || fw_fail "the game did not leave through \"Exit\" in the window"
fw_wait_exit 10 || fw_fail "the game did not exit"
[ "$FW_STATUS" -eq 0 ] || fw_fail "exit code $FW_STATUS after the switch"
fw_log_has "Switching to fullscreen (1024x768)" && fw_fail "switched back without being asked"

# The choice was saved: the next start opens the window, and the option
# takes it back to full screen.  The old log goes first, so that its lines
# are not taken for the new start's.
rm -f "$FW_LOG"
fw_start
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "the second start did not reach the main menu"
fw_log_has "Setting windowed mode 640x480" || fw_fail "the window was not remembered"
fw_log_has "Setting fullscreen mode 1024x768" && fw_fail "the second start also tried full screen"
fw_point_at_game || fw_fail "no game window on the second start"
fw_wait_shown 10 || fw_fail "the main menu did not fade in on the second start"
sleep 0.5
toggle_fullscreen
fw_wait_log "Switching to fullscreen (1024x768)" 10 || { fw_screenshot no_switch_to_fullscreen >/dev/null; fw_fail "no switch to full screen"; }
fw_window 5 >/dev/null || fw_fail "no full screen shown"
sleep 0.5
fw_screenshot fullscreen >/dev/null
fw_exit_by_menu 10 || fw_fail "the game did not leave through \"Exit\" in full screen"
fw_wait_exit 10 || fw_fail "the game did not exit the second time"
[ "$FW_STATUS" -eq 0 ] || fw_fail "exit code $FW_STATUS after switching back"
fw_pass
