#!/usr/bin/env bash
# Sounds at start-up: the first sound datafile that loads is used, and
# without any the loose WAV files are loaded; a missing one stops
# start-up with an alert in the game window until it is answered.
source "$(dirname "$0")/lib.sh"

fw_prepare
rm "$FW_GAME/data/sfx12_44.dat"
fw_start
fw_wait_log "Cleaning up" 30 || fw_fail "start-up without the 44 kHz sounds did not finish"
fw_log_lines_in_order "Loading SFX" " loading 44 khz sounds" " could not load data/sfx12_44.dat" \
    " loading 22 khz sounds" " sfx12_22.dat loaded" "Creating color maps" \
    "Getting sounds from data file" "Cleaning up" || fw_fail "log of the 22 kHz choice"
fw_log_has "Loading custom sounds" && fw_fail "loose files loaded although a datafile loaded"
kill -9 "$FW_PID" 2>/dev/null
fw_wait_exit 10

rm "$FW_GAME"/data/sfx12_*.dat "$FW_GAME/sfx/ring.wav"
fw_start
fw_wait_log "Loading custom sounds" 30 || fw_fail "the loose files were not tried"
sleep 2
fw_log_has "Cleaning up" && fw_fail "start-up went on without waiting for the alert"
fw_screenshot missing_wav_alert >/dev/null
fw_focus 10 || fw_fail "no game window to answer the alert in"
fw_hold Return
fw_wait_log "Cleaning up" 30 || fw_fail "start-up did not go on after the alert was answered"
fw_log_lines_in_order " could not load data/sfx12_11.dat" " no sounds loaded" "Creating color maps" \
    "Loading custom sounds" "Cleaning up" || fw_fail "log of the loose sound files"

fw_pass
