# The in-game music loop (sourced by make_sounds.sh and the character
# generator): four bars in A minor; the patterns are steps of a
# fixed number of samples, so each loop's length is exact.

repeat_words()
{
    local times=$1 text=$2 out=
    for ((k = 0; k < times; k++)); do out="$out $text"; done
    echo "$out"
}

# In game: a driving 150 bpm beat with bass, arpeggio and a bell lead
# (6.4 s loop); a second argument gives another lead melody.
GAME_LEAD="A5 - - - C6 - - - B5 - A5 - E5 - - -  F5 - - - A5 - - - G5 - F5 - C5 - - -
           G5 - - - B5 - - - A5 - G5 - D5 - - -  E5 - - - G#5 - - - B5 - - - - - - -"
make_game_music()
{
    local out=$1 lead=${2:-$GAME_LEAD} step=4410 steps=64
    render_track kick $step "$WORK/game_kick.wav" "$(repeat_words 4 "x . . . . . . . x . x . . . . .")"
    render_track snare $step "$WORK/game_snare.wav" "$(repeat_words 4 ". . . . x . . . . . . . x . . x")"
    render_track hat $step "$WORK/game_hat.wav" "$(repeat_words 16 ". . x .")"
    render_track bass $step "$WORK/game_bass.wav" \
        "A2 . A3 . A2 . A3 . A2 . A3 . G2 . G3 .  F2 . F3 . F2 . F3 . F2 . F3 . E2 . E3 .
         G2 . G3 . G2 . G3 . G2 . G3 . G2 . G3 .  E2 . E3 . E2 . E3 . E2 . E3 . G#2 . G#3 ."
    render_track pluck $step "$WORK/game_arp.wav" \
        "$(repeat_words 2 "A4 C5 E5 A5 E5 C5 A4 C5")  $(repeat_words 2 "F4 A4 C5 F5 C5 A4 F4 A4")
         $(repeat_words 2 "G4 B4 D5 G5 D5 B4 G4 B4")  $(repeat_words 2 "E4 G#4 B4 E5 B4 G#4 E4 G#4")"
    render_track bell $step "$WORK/game_lead.wav" "$lead"
    LOOP_EFFECTS="reverb 20" mix_loop $((step * steps)) "$out" \
        "$WORK/game_kick.wav" "$WORK/game_snare.wav" "$WORK/game_hat.wav" \
        "$WORK/game_bass.wav" "$WORK/game_arp.wav" "$WORK/game_lead.wav"
}
