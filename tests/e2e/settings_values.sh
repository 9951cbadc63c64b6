#!/usr/bin/env bash
# Settings values out of range in a file with a good check value (an
# edited file, another build): each run starts the real game with one bad
# value, starts a game from the menu, leaves it through the pause screen
# and "Exit", and finds that value back at its default in the file the
# game wrote, every other value as it was.  Last, Right on "Start floor"
# with a limit below zero in the file.
source "$(dirname "$0")/lib.sh"

chosen=(sound_volume=100 music_volume=50 rejump=-1 window_scale=0 fullscreen=0 eye_candy=1
    max_start_floor=5 start_floor=3)

# The menu ignores keys while it fades in; a quarter-second press is one
# press even on a busy machine.
start_a_game_and_leave() {
    fw_start_at_menu
    sleep 1.5
    "$@"
    fw_press Return
    fw_wait_log " play started" 20 || fw_fail "$label: the game did not start"
    sleep 1
    fw_game_ended && fw_fail "$label: the game ended by itself (status $(wait "$FW_PID"; echo $?))"
    fw_press Escape
    fw_wait_log "  game paused" 5 || fw_fail "$label: ESC did not pause"
    fw_press Escape
    fw_exit_by_menu 30 || fw_fail "$label: the game did not leave through \"Exit\""
    fw_wait_exit 30 || fw_fail "$label: the game did not stop"
    [ "$FW_STATUS" -eq 0 ] || fw_fail "$label: exit code $FW_STATUS"
}

# FIELD=VALUE... the saved file must hold: the chosen values, with these
# changed.
expect_saved() {
    local -A want
    local pair field got
    for pair in "${chosen[@]}" "$@"; do want[${pair%%=*}]=${pair#*=}; done
    [ "$(fw_setting config_ok)" = 1 ] || fw_fail "$label: the saved settings do not check"
    for field in "${!want[@]}"; do
        got=$(fw_setting "$field")
        [ "$got" = "${want[$field]}" ] || fw_fail "$label: saved $field is $got, expected ${want[$field]}"
    done
}

fw_prepare
# bad value                  what the game keeps instead
while read -r bad expected; do
    label=$bad
    fw_settings set "${chosen[@]}" "$bad" >/dev/null || fw_fail "could not write $bad"
    start_a_game_and_leave
    expect_saved $expected
    echo "ok $bad -> $expected"
done <<'CASES'
sound_volume=-25             sound_volume=150
sound_volume=275             sound_volume=150
music_volume=-2147483648     music_volume=150
music_volume=260             music_volume=150
window_scale=-1              window_scale=0
window_scale=5               window_scale=0
eye_candy=-1                 eye_candy=0
eye_candy=3                  eye_candy=0
max_start_floor=-10          max_start_floor=0 start_floor=0
max_start_floor=10           max_start_floor=0 start_floor=0
start_floor=-4               start_floor=0
start_floor=715827883        start_floor=0
start_floor=6                start_floor=0
rejump=-2147483648           rejump=-2147483648
CASES

# "Options", "Game Options", down to "Start floor", Right, back out to
# "Options" of the main menu and up to "Start Game".
right_on_start_floor() {
    fw_press Down Down Down Return Return Down Right Escape Escape Escape Escape Up Up Up
}
label="Right on Start floor"
fw_settings set "${chosen[@]}" max_start_floor=-10 start_floor=0 >/dev/null ||
    fw_fail "could not write the settings"
start_a_game_and_leave right_on_start_floor
expect_saved max_start_floor=0 start_floor=0

fw_pass
