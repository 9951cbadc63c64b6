# Picture helpers of the end-to-end tests that compare the game's frames
# with the reference pictures in tests/e2e/reference (source after lib.sh).
# A reference is a crop of a frame; its mask is white where the crop is
# the same in every game and black where it shows the random background.
# To renew a reference after a change of the artwork, run the test, take
# the crop from the frame it saved in $FW_ARTIFACTS and check it by eye.

reference="$SOURCE_DIR/tests/e2e/reference"

# Saves the 640x480 picture, wherever the screen shows it (centred when
# full screen), as $FW_ARTIFACTS/NAME.png and prints the path.
fw_picture() {
    local png="$FW_ARTIFACTS/$1.png" w h
    read -r w h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    xwd -root -silent | /usr/bin/convert xwd:- -crop "640x480+$(((w - 640) / 2))+$(((h - 480) / 2))" +repage "$png" ||
        return 1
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

# NAME GEOMETRY of two screens for fw_matches: the labels of the game-over
# panel once it has risen, and the items of the main menu once faded in.
FW_GAME_OVER_PANEL="game_over_labels 230x120+132+278"
FW_MAIN_MENU="main_menu_items 210x150+40+282"
