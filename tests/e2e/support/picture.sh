# Picture helpers of the end-to-end tests that compare the game's frames
# with the reference pictures in tests/e2e/reference (source after lib.sh).
# A reference is a crop of a frame; its mask is white where the crop is
# the same in every game and black where it shows the random background.
# To renew a reference after a change of the artwork, run the test, take
# the crop from the frame it saved in $FW_ARTIFACTS and check it by eye.

reference="$SOURCE_DIR/tests/e2e/reference"

# fw_picture_place: "X Y SCALE" of the picture on the screen: in the
# game's window when one is shown, else (full screen) in the middle of the
# screen, at the largest whole scale that fits.
fw_picture_place() {
    local w WIDTH HEIGHT X Y SCREEN WINDOW s=1
    w=$(fw_window 5) || return 1
    eval "$(xdotool getwindowgeometry --shell "$w")"
    while [ $((640 * (s + 1))) -le "$WIDTH" ] && [ $((480 * (s + 1))) -le "$HEIGHT" ]; do
        s=$((s + 1))
    done
    echo "$((X + (WIDTH - 640 * s) / 2)) $((Y + (HEIGHT - 480 * s) / 2)) $s"
}

# fw_blocks_differing PNG SCALE: the number of pixels of PNG, a picture
# shown at SCALE, that differ from the colour of their SCALE x SCALE block
# (0 for a sharp picture).
fw_blocks_differing() {
    local size="$((640 * $2))x$((480 * $2))!"
    /usr/bin/convert "$1" \( "$1" -sample '640x480!' -sample "$size" \) -compose difference -composite \
        -colorspace gray -threshold 0 -format '%[fx:round(mean*w*h)]' info:
}

# fw_grab_sharp FULL CROP SCALE GEOMETRY: saves the whole screen as FULL
# and its crop GEOMETRY, a picture shown at SCALE, as CROP, which must be
# made of SCALE x SCALE blocks of one colour.  The game writes a frame into
# the display line by line, so a grab can catch the window half old frame,
# half new (torn blocks wherever the picture moves): grabs are taken until
# one is sharp, a few times at most, so that a picture that is never sharp
# still fails.
fw_grab_sharp() {
    local full=$1 crop=$2 scale=$3 geometry=$4 blocks=unknown try
    for try in 1 2 3 4 5 6 7 8; do
        xwd -root -silent | /usr/bin/convert xwd:- "$full" || return 1
        /usr/bin/convert "$full" -crop "$geometry" +repage "$crop" || return 1
        [ "$scale" -gt 1 ] || return 0
        blocks=$(fw_blocks_differing "$crop" "$scale") || return 1
        [ "$blocks" = 0 ] && return 0
        sleep 0.1
    done
    echo "$crop: $blocks pixels are not in ${scale}x$scale blocks (in each of $try grabs)" >&2
    return 1
}

# Saves the 640x480 picture, wherever and however large the screen shows
# it, as $FW_ARTIFACTS/NAME.png and prints the path (the whole screen of
# that grab is $FW_TMP/screen.png).  Shown larger, it
# must be made of square blocks of one colour each (fw_grab_sharp), and is
# saved brought back to 640x480.
fw_picture() {
    local png="$FW_ARTIFACTS/$1.png" x y s
    read -r x y s < <(fw_picture_place) || return 1
    fw_grab_sharp "$FW_TMP/screen.png" "$png" "$s" "$((640 * s))x$((480 * s))+$x+$y" || return 1
    if [ "$s" -gt 1 ]; then
        /usr/bin/convert "$png" -sample '640x480!' "$png" || return 1
    fi
    echo "$png"
}

# fw_pixels_differing PICTURE REFERENCE MASK GEOMETRY: the number of
# pixels of the crop GEOMETRY of PICTURE that differ from REFERENCE where
# MASK is white.
fw_pixels_differing() {
    /usr/bin/convert \( "$1" -crop "$4" +repage \) "$2" -compose difference -composite \
        -colorspace gray -threshold 0 "$3" -compose multiply -composite \
        -format "%[fx:round(mean*w*h)]" info:
}

# fw_matches PICTURE NAME GEOMETRY: the crop GEOMETRY of PICTURE is the
# reference NAME wherever its mask is white.
fw_matches() {
    [ "$(fw_pixels_differing "$1" "$reference/$2.png" "$reference/$2_mask.png" "$3")" = 0 ]
}

# fw_expect_reference PICTURE NAME GEOMETRY WHAT: fails the test, saying
# how many pixels of WHAT differ, unless the crop matches reference NAME.
fw_expect_reference() {
    local diff
    diff=$(fw_pixels_differing "$1" "$reference/$2.png" "$reference/$2_mask.png" "$3") ||
        fw_fail "cannot compare $4 with $reference/$2.png"
    [ "$diff" -eq 0 ] || fw_fail "$4 differs from $reference/$2.png in $diff pixels"
}

# fw_expect_picture NAME REFERENCE GEOMETRY WHAT [SECS]: takes pictures
# (fw_picture NAME) until the crop GEOMETRY matches REFERENCE, for SECS
# seconds at most (default 10): a slower build may still be fading the
# screen in when the first is taken.  Sets FW_PICTURE to the path of the
# matching picture; fails the test, saying how many pixels of WHAT differ,
# when none matched.
fw_expect_picture() {
    local name=$1 ref=$2 geometry=$3 what=$4 end=$((SECONDS + ${5:-10})) png diff=unknown
    while :; do
        if png=$(fw_picture "$name"); then
            diff=$(fw_pixels_differing "$png" "$reference/$ref.png" "$reference/${ref}_mask.png" "$geometry") ||
                fw_fail "cannot compare $what with $reference/$ref.png"
            [ "$diff" -eq 0 ] && { FW_PICTURE=$png; return 0; }
        fi
        [ "$SECONDS" -lt "$end" ] || break
        sleep 0.2
    done
    fw_fail "$what differs from $reference/$ref.png in $diff pixels"
}

# NAME GEOMETRY of two screens for fw_matches: the labels of the game-over
# panel once it has risen, and the items of the main menu once faded in.
FW_GAME_OVER_PANEL="game_over_labels 230x120+132+278"
FW_MAIN_MENU="main_menu_items 210x150+40+282"
