#!/usr/bin/env bash
# Start-up failures a user can cause: each shows its message boxes, ends
# with exit code 1 and writes no settings file.
source "$(dirname "$0")/lib.sh"

# Expects the message boxes of the last run to be exactly the arguments.
expect_messages() {
    local expected="" m
    for m in "$@"; do expected+="$m"$'\n----\n'; done
    [ "$(cat "$FW_TMP/messages")" = "${expected%$'\n'}" ] || {
        echo "--- message boxes seen:"; cat "$FW_TMP/messages"
        fw_fail "message boxes differ from: $*"
    }
}

expect_failed_start() {
    [ "$FW_STATUS" = 1 ] || fw_fail "exit code ${FW_STATUS:-none} after a failed start"
    [ ! -e "$FW_GAME/frostwell.cfg" ] || fw_fail "a failed start wrote frostwell.cfg"
    fw_log_lines_in_order "Cleaning up Allegro" "" "UNINIT" "Exiting Allegro" "Done..." ||
        fw_fail "clean-up lines after a failed start"
    fw_log_has "Saving config" && fw_fail "a failed start saved the settings"
    return 0
}

# A replay argument that is not a replay: one box naming only the file.
fw_prepare
mkdir -p "$FW_TMP/some folder"
printf 'not a replay at all\n' >"$FW_TMP/some folder/holiday.fwz"
fw_start "$FW_TMP/some folder/holiday.fwz"
fw_collect_messages 30 || fw_fail "the game did not end after a bad replay argument"
expect_messages $'The file\n<holiday.fwz>\nis not a vaild Frostwell replay.'
expect_failed_start
fw_log_lines_in_order "INIT GAME" "Loading $FW_TMP/some folder/holiday.fwz" "*** Failed!" \
    "Cleaning up Allegro" || fw_fail "log of a bad replay argument"
fw_log_has "* Failed to initialize the game *" && fw_fail "general failure after the replay message"

# A replay file that does not exist fails the same way.
fw_prepare
fw_start "$FW_TMP/missing.fwz"
fw_collect_messages 30 || fw_fail "the game did not end after a missing replay argument"
expect_messages $'The file\n<missing.fwz>\nis not a vaild Frostwell replay.'
expect_failed_start

fw_pass
