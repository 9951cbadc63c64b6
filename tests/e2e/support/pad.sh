# A stand-in gamepad for the end-to-end tests (source after lib.sh): the
# game runs in a mount namespace of its own with an empty /dev/input and
# the shim tests/pad/pad_shim.c preloaded; plugging in creates
# /dev/input/js0 there, the feeder fills the FIFO the shim reads as the
# pad, and pulling out closes the feeder and removes js0, as the kernel
# would.  SDL finds the node in its classic joystick mode without udev.
#
#   pad_start [ARG...]   fw_start in the namespace (FW_PID is the game)
#   pad_plug             a wired Xbox 360 pad appears
#   pad_unplug           it is pulled out
#   pad_event LINE...    feeder lines: "button N 0|1", "axis N VALUE"
#   pad_tap BUTTON...    press and let go each button, with a pause
#   pad_hold_axis N VALUE SECS   axis N at VALUE for SECS, then back to 0
# Buttons: 0 A, 1 B, 2 X, 3 Y, 4 LB, 5 RB, 6 Back, 7 Start; axes 0/1 the
# left stick, 6/7 the D-pad.

PAD_FIFO=""
PAD_FD=""

# The tests need a mount namespace of their own (root, as in CI).
pad_require_namespace() {
    unshare -m true 2>/dev/null && return 0
    echo "SKIP: cannot make a private mount namespace here (unshare -m needs root)"
    exit 77
}

pad_start() {
    [ -n "$FW_GAME" ] || fw_prepare
    FW_STATUS=""
    fw_keep_sanitizer_findings
    PAD_FIFO="$FW_TMP/pad.fifo"
    rm -f "$PAD_FIFO"
    mkfifo "$PAD_FIFO"
    local ns="$FW_TMP/pad-namespace"
    rm -rf "$ns"
    mkdir "$ns"
    (cd "$FW_TMP" && exec env FROSTWELL_PAD_FIFO="$PAD_FIFO" SDL_LINUX_JOYSTICK_CLASSIC=1 \
        SDL_JOYSTICK_DISABLE_UDEV=1 LD_PRELOAD="$BUILD_DIR/tests/libfrostwell_pad_shim.so" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        unshare -m bash "$SOURCE_DIR/tests/e2e/support/pad_namespace.sh" "$ns" \
        "$FW_GAME/frostwell" "$@") >"$FW_TMP/game.out" 2>&1 </dev/null &
    FW_PID=$!
}

pad_plug() {
    exec {PAD_FD}> >(exec "$BUILD_DIR/tests/frostwell_pad_feeder" "$PAD_FIFO")
    fw_poll 10 test -d "/proc/$FW_PID/root/dev/input" || fw_fail "the game has no /dev/input of its own"
    # Only once the namespace has its /dev/input as a tmpfs.
    fw_poll 10 eval "grep -q ' /dev/input tmpfs ' /proc/$FW_PID/mounts" || fw_fail "no private /dev/input"
    : >"/proc/$FW_PID/root/dev/input/js0" || fw_fail "cannot plug the pad in"
}

pad_unplug() {
    rm -f "/proc/$FW_PID/root/dev/input/js0"
    exec {PAD_FD}>&-
}

pad_event() {
    local line
    for line in "$@"; do echo "$line" >&"$PAD_FD"; done
}

pad_tap() {
    local b
    for b in "$@"; do
        pad_event "button $b 1"
        sleep 0.15
        pad_event "button $b 0"
        sleep 0.35
    done
}

pad_hold_axis() {
    pad_event "axis $1 $2"
    sleep "$3"
    pad_event "axis $1 0"
}

# The same pixels in the area GEOMETRY (WxH+X+Y) of two screenshots.
pad_same_area() {
    local n
    /usr/bin/convert "$1" -crop "$3" +repage "$FW_TMP/area_a.png" &&
        /usr/bin/convert "$2" -crop "$3" +repage "$FW_TMP/area_b.png" || return 1
    n=$(/usr/bin/compare -metric AE "$FW_TMP/area_a.png" "$FW_TMP/area_b.png" null: 2>&1)
    [ "$n" = 0 ]
}
