#!/usr/bin/env bash
# A game (with its pause and the game-over panel), a replay, the
# after-game menu with its save dialog and the replay browser on a
# 1920x1080 screen, where full screen shows the picture at 2x: the same
# tests as at 1x, whose pictures (fw_picture) must now be sharp 2x2
# blocks that, brought back to 640x480, match the same references.
export FW_SCREEN=1920x1080x24
here=$(dirname "$0")
for test in play_game replay_viewer after_game replay_browser; do
    echo "--- $test at 2x"
    bash "$here/$test.sh" || { echo "FAIL: $test at 2x"; exit 1; }
done
echo "PASS screens_at_2x"
