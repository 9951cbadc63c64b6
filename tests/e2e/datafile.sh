#!/usr/bin/env bash
# data/data.dat at start-up: a good one is loaded and its colour tables
# built; a missing, cut-off or foreign one ends start-up with the two
# messages and exit code 1, and no settings file is written.
source "$(dirname "$0")/lib.sh"

fw_prepare
fw_start
fw_exit_by_menu 30 || fw_fail "the game did not leave through \"Exit\""
fw_wait_exit 30 || fw_fail "the game did not start and stop"
[ "$FW_STATUS" -eq 0 ] || fw_fail "exit code $FW_STATUS with the built datafile"
fw_log_lines_in_order "Reserving memory" "Loading data" "Creating color maps" "Cleaning up" ||
    fw_fail "data stages of a good start"

expect_datafile_failure() {
    local what=$1
    rm -f "$FW_GAME/frostwell.cfg"
    fw_start
    fw_collect_messages 30 || fw_fail "$what: the game did not end"
    [ "$FW_STATUS" -eq 1 ] || fw_fail "$what: exit code $FW_STATUS"
    [ "$(cat "$FW_TMP/messages")" = $'Failed to load datafile.\n----\nFailed to initialize the game.\n----' ] ||
        fw_fail "$what: messages were: $(cat "$FW_TMP/messages")"
    fw_log_lines_in_order "Loading data" " *** failed" "* Failed to initialize the game *" ||
        fw_fail "$what: log lines"
    fw_log_has "Creating color maps" && fw_fail "$what: went on after the datafile failed"
    [ ! -e "$FW_GAME/frostwell.cfg" ] || fw_fail "$what: settings written after a failed start"
}

good="$FW_TMP/data.dat"
cp "$FW_GAME/data/data.dat" "$good"

rm "$FW_GAME/data/data.dat"
expect_datafile_failure "missing data.dat"

head -c $(($(stat -c %s "$good") / 2)) "$good" >"$FW_GAME/data/data.dat"
expect_datafile_failure "data.dat cut in half"

# A proper datafile with the same password, but far too few objects.
/usr/bin/convert -size 8x8 xc:black "$FW_TMP/tiny.pcx"
rm -f "$FW_GAME/data/data.dat"
dat -007 "$(sed -n 's/^FROSTWELL_DATA_PASSWORD:STRING=//p' "$BUILD_DIR/CMakeCache.txt")" -s1 \
    "$FW_GAME/data/data.dat" -a -t BMP -bpp 8 "$FW_TMP/tiny.pcx" >/dev/null ||
    fw_fail "could not pack the short datafile"
expect_datafile_failure "data.dat of one object"

fw_pass
