#!/usr/bin/env bash
# The settings file through the real game: a windowed start, what a clean
# exit writes back, bindings from a damaged file, no joystick.
source "$(dirname "$0")/lib.sh"

expect_setting() {
    local value
    value=$(fw_setting "$1") || fw_fail "no field $1 in frostwell.cfg"
    [ "$value" = "$2" ] || fw_fail "$1 is $value after the run, expected $2"
}

run_cleanly() {
    fw_start
    fw_exit_by_menu 30 || fw_fail "the game did not leave through \"Exit\""
    fw_wait_exit 30 || fw_fail "the game did not stop"
    [ "$FW_STATUS" -eq 0 ] || fw_fail "exit code $FW_STATUS"
}

fw_prepare
fw_settings set fullscreen=0 sound_volume=75 key_left=9999 key_jump=-3 \
    use_joystick=0 >/dev/null || fw_fail "could not write the settings"
run_cleanly
fw_log_lines_in_order "Loading config file" "Setting windowed mode 640x480" "Installing timers" ||
    fw_fail "windowed start"
fw_log_has "Resetting to default config" && fw_fail "the settings were not accepted"
fw_log_has "Setting fullscreen mode 1024x768" && fw_fail "full screen although windowed worked"
expect_setting config_ok 1
expect_setting fullscreen 0
expect_setting sound_volume 75
# Bindings that are no scancodes fall back to their defaults.
expect_setting key_left 82
expect_setting key_jump 75
expect_setting key_right 83
# This machine has no joystick: the stored switch stays as it was.
expect_setting use_joystick 0
fw_settings set use_joystick=-1 >/dev/null
run_cleanly
expect_setting use_joystick -1

# A start without a settings file writes the defaults back.
rm -f "$FW_GAME/frostwell.cfg"
run_cleanly
for expected in "config_ok 1" "fullscreen 1" "sound_volume 150" "music_volume 150" \
    "rejump 0" "eye_candy 0" "start_floor 0" "character bramko" "scores_ok 1" "combos_ok 1"; do
    expect_setting $expected
done

fw_pass
