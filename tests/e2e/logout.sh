#!/usr/bin/env bash
# A logout loses nothing the player chose.  Leaving an options menu
# writes the settings at once; a change still on show in an options menu
# is saved when the session ends the game: by SIGTERM and SIGHUP back to
# back (in either order, as logind sends them) or by the X server going
# away under the running game.
source "$(dirname "$0")/lib.sh"

# Main menu -> "Options" -> "Sound Options", on "Sound Vol".
to_sound_options() {
    fw_press Down Down Down space Down Down space
}

# "Sound Vol" 150 -> 175, then back to "Options" (ESC highlights "Back",
# the second takes it): the file has it without the game ending; then
# into "Sound Options" again and 175 -> 200, left on show.
change_volume_twice() {
    to_sound_options
    fw_press Right Escape Escape
    fw_poll 10 eval '[ "$(fw_setting sound_volume 2>/dev/null)" = 175 ]' ||
        fw_fail "$1: leaving \"Sound Options\" did not write the settings"
    fw_press space Right
    sleep 0.5
}

expect_volume_saved() {
    [ "$(fw_setting sound_volume)" = 200 ] ||
        fw_fail "$1: the volume on show was not saved ($(fw_setting sound_volume))"
}

for pair in "TERM HUP" "HUP TERM"; do
    read -r first second <<<"$pair"
    fw_prepare
    fw_start_at_menu
    sleep 1 # the menu fades in before it takes keys
    change_volume_twice "$pair"
    kill -s "$first" "$FW_PID" && kill -s "$second" "$FW_PID" || fw_fail "$pair: cannot signal the game"
    fw_wait_exit 15 || fw_fail "$pair: the game did not end"
    [ "$FW_STATUS" = 0 ] || fw_fail "$pair: exit code $FW_STATUS"
    fw_log_lines_in_order "Leaving at the desktop's request" "Saving config" "Done..." ||
        fw_fail "$pair: not the ordinary shutdown"
    expect_volume_saved "$pair"
    echo "ok: $pair"
done

# An X server of its own, so that killing it leaves this script's display
# alone.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$FW_TMP/display" 2>"$FW_TMP/xvfb.out" &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; fw_cleanup' EXIT
fw_poll 20 test -s "$FW_TMP/display" || fw_fail "the second X server did not start"
export DISPLAY=":$(cat "$FW_TMP/display")"
fw_prepare
fw_start_at_menu
sleep 1
change_volume_twice "X server killed"
kill "$xvfb_pid"
fw_wait_exit 15 || fw_fail "the game did not end with its X server"
fw_log_lines_in_order "The display went away" "Saving config" "Done..." ||
    fw_fail "the game did not save when the display went away"
grep -q "XIO" "$FW_TMP/game.out" && fw_fail "the X library ended the game: $(grep XIO "$FW_TMP/game.out")"
expect_volume_saved "X server killed"
echo "ok: X server killed (exit code $FW_STATUS)"
fw_pass
