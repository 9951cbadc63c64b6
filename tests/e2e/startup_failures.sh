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

# The terminal is told why the replay does not play.
expect_reason() {
    grep -qxF "frostwell: $1: $2" "$FW_TMP/game.out" ||
        fw_fail "standard error does not say \"$1: $2\": $(cat "$FW_TMP/game.out")"
}

# A replay argument that is not a replay: one box naming only the file.
fw_prepare
mkdir -p "$FW_TMP/some folder"
printf 'not a replay at all\n' >"$FW_TMP/some folder/holiday.fwz"
fw_start "$FW_TMP/some folder/holiday.fwz"
fw_collect_messages 30 || fw_fail "the game did not end after a bad replay argument"
expect_messages $'The file\n<holiday.fwz>\nis not a valid Frostwell replay.'
expect_failed_start
fw_log_lines_in_order "INIT GAME" "Loading $FW_TMP/some folder/holiday.fwz" "*** Failed!" \
    "Cleaning up Allegro" || fw_fail "log of a bad replay argument"
fw_log_has "* Failed to initialize the game *" && fw_fail "general failure after the replay message"
expect_reason "$FW_TMP/some folder/holiday.fwz" "it is not a Frostwell replay, or a damaged one"

# A replay file that does not exist fails the same way.
fw_prepare
fw_start "$FW_TMP/missing.fwz"
fw_collect_messages 30 || fw_fail "the game did not end after a missing replay argument"
expect_messages $'The file\n<missing.fwz>\nis not a valid Frostwell replay.'
expect_failed_start
expect_reason "$FW_TMP/missing.fwz" "there is no such file"

# A folder, named relative to where the game was started.
fw_prepare
fw_start "some folder"
fw_collect_messages 30 || fw_fail "the game did not end after a folder as the replay"
expect_messages $'The file\n<some folder>\nis not a valid Frostwell replay.'
expect_failed_start
expect_reason "$FW_TMP/some folder" "it is a folder, not a replay file"

# A file this user may not read (root reads everything).
if [ "$(id -u)" != 0 ]; then
    fw_prepare
    cp "$FW_GAME/replays/demo.fwz" "$FW_TMP/locked.fwz" && chmod 000 "$FW_TMP/locked.fwz"
    fw_start "$FW_TMP/locked.fwz"
    fw_collect_messages 30 || fw_fail "the game did not end after an unreadable replay"
    expect_failed_start
    expect_reason "$FW_TMP/locked.fwz" "it cannot be read (permission denied)"
fi

# Two replays are a mistake of the command line: usage, exit 1, no window.
fw_prepare
rm -f "$FW_LOG"
fw_start "$FW_GAME/replays/demo.fwz" "$FW_GAME/replays/demo.fwz"
fw_wait_exit 15 || fw_fail "two replay arguments did not end the game"
[ "$FW_STATUS" = 1 ] || fw_fail "two replay arguments: exit code $FW_STATUS"
grep -q "one replay at a time" "$FW_TMP/game.out" || fw_fail "two replay arguments: $(cat "$FW_TMP/game.out")"
fw_find_any_window >/dev/null && fw_fail "two replay arguments opened a window"
[ ! -e "$FW_LOG" ] || fw_fail "two replay arguments started the game"

fw_pass
