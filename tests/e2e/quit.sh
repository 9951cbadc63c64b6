#!/usr/bin/env bash
# Leaving at the desktop's request: SIGTERM, SIGHUP, SIGINT and the
# window's close button, at the main menu, in a running game and in a
# paused one.  Each ends the program as "Exit" does but without the
# credits: a running game is abandoned, the settings are saved (the copy
# starts without a settings file), everything is released, exit code 0.
source "$(dirname "$0")/lib.sh"

CLOSER="$BUILD_DIR/tests/frostwell_close_request"
[ -x "$CLOSER" ] || fw_fail "no $CLOSER (build first)"

# The close button of a window manager sends the titled window a
# WM_DELETE_WINDOW message; there is no window manager here, so the test
# sends it itself.
ask_to_leave() {
    case $1 in
    close) "$CLOSER" "$(fw_find_any_window)" ;;
    *) kill -s "$1" "$FW_PID" ;;
    esac
}

start_game() {
    sleep 1.5
    fw_keys Return
    fw_wait_log " play started" 20 || fw_fail "$1: the game did not start"
    sleep 0.5
}

pause_game() {
    start_game "$1"
    fw_hold Escape
    fw_wait_log "  game paused" 5 || fw_fail "$1: ESC did not pause"
}

#   place   way
cases="
menu    TERM
menu    HUP
menu    INT
menu    close
game    TERM
game    HUP
game    INT
game    close
paused  TERM
paused  close
"
while read -r place way; do
    [ -n "$place" ] || continue
    what="$way in the $place"
    fw_prepare
    fw_start_at_menu
    case $place in
    menu) sleep 1 ;;
    game) start_game "$what" ;;
    paused) pause_game "$what" ;;
    esac
    [ -e "$FW_GAME/frostwell.cfg" ] && fw_fail "$what: settings written before leaving"
    ask_to_leave "$way" || fw_fail "$what: could not ask the game to leave"
    fw_wait_exit 15 || fw_fail "$what: the game did not end"
    [ "$FW_STATUS" = 0 ] || fw_fail "$what: exit code $FW_STATUS"
    fw_log_lines_in_order "Leaving at the desktop's request" "UNINIT" "Saving config" "Exiting Allegro" "Done..." ||
        fw_fail "$what: not the ordinary shutdown"
    fw_log_has "Showing credits" && fw_fail "$what: the credits were shown"
    if [ "$place" != menu ]; then
        fw_log_lines_in_order " play started" "  play abandoned: leaving" " play ended" ||
            fw_fail "$what: the game was not abandoned"
        fw_log_has " replay_menu launched" && fw_fail "$what: the after-game menu came up"
    fi
    [ -s "$FW_GAME/frostwell.cfg" ] || fw_fail "$what: the settings were not saved"
    echo "ok: $what"
done <<<"$cases"
fw_pass
