#!/usr/bin/env bash
# `cmake --install` makes a game folder of its own, with a desktop entry
# and an icon, that starts from any directory and reaches the main menu.
source "$(dirname "$0")/lib.sh"

dir="$FW_TMP/installed game"
cmake --install "$BUILD_DIR" --prefix "$dir" >"$FW_TMP/install.out" 2>&1 ||
    fw_fail "install failed: $(cat "$FW_TMP/install.out")"
for f in frostwell frostwell-replay frostwell.png frostwell.desktop data/data.dat \
         characters/bramko/bramko.txt characters/frida/frida.dat replays/demo.fwz; do
    [ -s "$dir/$f" ] || fw_fail "the installed folder lacks $f"
done
for f in log.txt frostwell.cfg replays/last_game.fwz demo-screenshots; do
    [ -e "$dir/$f" ] && fw_fail "a run's $f was installed"
done
grep -qxF "Exec=\"$dir/frostwell\"" "$dir/frostwell.desktop" || fw_fail "the desktop entry does not start $dir/frostwell"
grep -qxF "Icon=$dir/frostwell.png" "$dir/frostwell.desktop" || fw_fail "the desktop entry has no icon"
[ "$(identify -format '%w %h' "$dir/frostwell.png")" = "128 128" ] || fw_fail "the icon is not 128x128"

FW_GAME="$dir"
FW_LOG="$dir/log.txt"
fw_start
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "the installed game did not reach the main menu"
sleep 1
fw_screenshot menu >/dev/null
fw_exit_by_menu && fw_wait_exit 10 || fw_fail "the installed game did not leave by the menu"
[ "$FW_STATUS" = 0 ] || fw_fail "exit code $FW_STATUS"
fw_pass
