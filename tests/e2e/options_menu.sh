#!/usr/bin/env bash
# The option menus through the real window: change the sound volume, the
# eye candy, full screen, ReJump and the key for "LEFT", leave through
# "Exit", and find every change in frostwell.cfg and in effect at the next
# start.
source "$(dirname "$0")/lib.sh"

# A key held long enough for the menu to see it even when a busy machine
# slows its frames down, but shorter than the 0.8 s after which a held key
# acts again; then let go long enough for the next press to count as new.
press() {
    local k
    for k in "$@"; do
        xdotool keydown "$k" && sleep 0.5 && xdotool keyup "$k" || return 1
        sleep 0.5
    done
}

fw_prepare
fw_start
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "the game did not reach the main menu"
fw_point_at_game || fw_fail "no game window"
sleep 1 # the menu fades in before it takes keys

press Down Down Down space          # "Options"
press Down Down space               # "Sound Options"
press Left Left                     # "Sound Vol" 150 -> 100
fw_screenshot sound_options >/dev/null
press Escape Escape                 # back on "Sound Options"
press Up space                      # "GFX OPTIONS"
press Left                          # "Eye Candy" Lots -> Some
press Down space                    # "Fullscreen" YES -> NO
fw_screenshot gfx_options >/dev/null
press Escape Escape Down Down space # "Controls"
press space                         # capture the key for "LEFT"
sleep 0.3
fw_screenshot key_prompt >/dev/null
press a
press Down Down Down space          # "ReJump" NO -> YES
fw_screenshot controls >/dev/null
press Escape Escape Escape Escape   # back in the main menu on "Options"
press Escape Escape                 # "Exit"
fw_wait_exit 20 || fw_fail "the game did not leave through \"Exit\""
[ "$FW_STATUS" -eq 0 ] || fw_fail "exit code $FW_STATUS"

check() {
    local got
    got=$(fw_setting "$1")
    [ "$got" = "$2" ] || fw_fail "saved $1 is \"$got\", expected \"$2\""
}
check sound_volume 100
check eye_candy 1
check fullscreen 0
check rejump -1
check key_left 1
check key_right 83
check key_jump 75
check music_volume 150

# The next start reads them back: the window comes up as a window and the
# file it saves at exit still holds every change.
rm -f "$FW_LOG"
fw_start
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "the second start did not reach the main menu"
fw_log_has "Setting windowed mode 640x480" || fw_fail "the second start did not open a window"
fw_log_has "Resetting to default config" && fw_fail "the saved settings were not accepted"
fw_exit_by_menu || fw_fail "the second start did not leave through \"Exit\""
fw_wait_exit 10 || fw_fail "the second start did not exit"
check sound_volume 100
check eye_candy 1
check fullscreen 0
check rejump -1
check key_left 1

fw_pass
