#!/usr/bin/env bash
# A replay named on the command line is played before the main menu shows;
# Esc leaves it for the menu.
source "$(dirname "$0")/lib.sh"

fw_prepare
fw_start "$SOURCE_DIR/tests/golden/jump_held_from_start.fwz"
fw_wait_log " preparing to show replay" 30 || fw_fail "the replay was not played"
fw_focus || fw_fail "no window to focus"
sleep 2
fw_screenshot playing >/dev/null
fw_keys Escape
fw_wait_log "MAIN MENU LOOP" 10 || fw_fail "no main menu after the replay"
fw_log_lines_in_order "Resetting menu" " preparing to show replay" "  quit from replay" "MAIN MENU LOOP" ||
    fw_fail "the replay did not come between the menu set-up and the menu"
fw_pass
