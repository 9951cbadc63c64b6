#!/usr/bin/env bash
# Makes the game's 22 built-in sounds and packs them.
#
#   make_sounds.sh GAME_DIR PASSWORD WORK_DIR MEASURE
#
# Writes GAME_DIR/sfx/<name>.wav (the loose files of the fall-back path,
# 22050 Hz) and GAME_DIR/data/sfx12_44.dat, sfx12_22.dat and sfx12_11.dat
# (the same sounds at 44100, 22050 and 11025 Hz, packed with PASSWORD).
# Voices come from espeak-ng, the two music loops from their scores in
# assets/music (abc2midi, fluidsynth), everything else from sox's
# synthesiser; MEASURE (frostwell_measure_sound) sets every sound to the
# loudness of its role.
set -euo pipefail
game_dir=$1
password=$2
WORK=$3
MEASURE=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/soundlib.sh"

rm -rf "$WORK"
mkdir -p "$WORK/master" "$game_dir/sfx" "$game_dir/data"
master=$WORK/master

# Loudness by role, momentary maximum in LUFS.  The music plays at about
# -20 LUFS: the calls stand 5 to 9.5 LU over it, the praise rising with its
# level, and the effects sit under the calls.
loudness_of()
{
    case $1 in
        good) echo -15.0 ;; sweet) echo -14.5 ;; great) echo -14.0 ;; super) echo -13.5 ;;
        wow) echo -13.0 ;; amazing) echo -12.5 ;; extreme) echo -12.0 ;; fantastic) echo -11.5 ;;
        splendid) echo -11.0 ;; unbelievable) echo -10.5 ;;
        hurryup | gameover | cheer) echo -12.0 ;;
        tryagain | aight) echo -13.0 ;;
        splat) echo -16.0 ;;
        ring) echo -17.0 ;;
        menu_change) echo -21.0 ;;
        menu_choose) echo -24.0 ;;
        step) echo -26.0 ;;
        *) echo "no loudness for $1" >&2; return 1 ;;
    esac
}

# A finished sound in $WORK/$1.wav, set to its role's loudness.
master_sound()
{
    set_loudness "$WORK/$1.wav" "$(loudness_of "$1")" "$master/$1.wav"
}

# --- Voices: an arcade announcer, more excited the higher the praise.
announce()
{
    local name=$1 speed=$2 pitch=$3 text=$4
    speak en-us+m3 "$speed" "$pitch" "$text" "$WORK/$name.wav" \
        bass +4 echo 0.8 0.7 38 0.22
    master_sound "$name"
}
announce good 150 38 "good!"
announce sweet 150 42 "sweet!"
announce great 145 45 "great!"
announce super 145 48 "super!"
announce wow 130 55 "wow!"
announce amazing 135 55 "amazing!"
announce extreme 135 58 "extreme!"
announce fantastic 135 60 "fantastic!"
announce splendid 130 62 "splendid!"
announce unbelievable 125 66 "unbelievable!"
announce hurryup 175 50 "hurry up!"
announce gameover 110 30 "game over"
announce tryagain 140 45 "try again?"
announce aight 140 60 "all right!"

# --- Effects.
# Hurry-up bell: three strikes of a small brass bell, each a cluster of
# inharmonic partials dying away.  The game starts it with the "hurry
# up!" call, and its partials share the voice's band: it waits for the
# call to end, so neither masks the other.
sox -r $RATE -n -c 1 -b 16 "$WORK/strike.wav" synth 0.5 sine 1320 sine 3160 sine 4980 sine 2640 \
    remix 1v0.5,2v0.25,3v0.12,4v0.2 fade p 0.001 0.5 0.48
sox "$WORK/strike.wav" "$WORK/strike_late.wav" pad 0.17
sox "$WORK/strike.wav" "$WORK/strike_later.wav" pad 0.34
sox -m "$WORK/strike.wav" "$WORK/strike_late.wav" "$WORK/strike_later.wav" "$WORK/ring.wav" \
    reverb 30 norm -1
set_loudness "$WORK/ring.wav" "$(loudness_of ring)" "$WORK/ring_set.wav"
sox "$WORK/ring_set.wav" "$master/ring.wav" pad "$(soxi -D "$master/hurryup.wav")"

# Splat: a wet thud falling in pitch under a burst of filtered noise.
sox -r $RATE -n -c 1 -b 16 "$WORK/thud.wav" synth 0.35 sine 120:35 fade q 0.001 0.35 0.3
sox -r $RATE -n -c 1 -b 16 "$WORK/squelch.wav" synth 0.3 brownnoise vol 0.5 lowpass 1500 fade q 0.002 0.3 0.28
sox -m "$WORK/thud.wav" "$WORK/squelch.wav" "$WORK/splat.wav" norm -1
master_sound splat

# Step: a short crunch of packed snow.
sox -r $RATE -n -c 1 -b 16 "$WORK/step.wav" synth 0.07 noise bandpass 2200 1000 \
    fade q 0.002 0.07 0.06 norm -8
master_sound step

# Menu sounds: a short blip when the cursor moves, a bright two-note
# chime when something is chosen.
sox -r $RATE -n -c 1 -b 16 "$WORK/menu_choose.wav" synth 0.06 square 1250 vol 0.5 lowpass 3000 \
    fade q 0.002 0.06 0.05 norm -12
master_sound menu_choose
sox -r $RATE -n -c 1 -b 16 "$WORK/chime1.wav" synth 0.08 sine 988 sine 1976 remix 1v0.7,2v0.2 fade q 0.002 0.08 0.02
sox -r $RATE -n -c 1 -b 16 "$WORK/chime2.wav" synth 0.16 sine 1480 sine 2960 remix 1v0.7,2v0.2 fade q 0.002 0.16 0.14
sox "$WORK/chime1.wav" "$WORK/chime2.wav" "$WORK/menu_change.wav" norm -8
master_sound menu_change

# Cheer: a little fanfare over a crowd that shouts and claps, the crowd
# set a little louder than the fanfare so that it is heard cheering.
render_track bell 4410 "$WORK/fanfare.wav" "C5 E5 G5 C6 - - - - - - - - - - -"
crowd=()
i=0
for line in "yeah:en-us+m1:60:150" "hooray:en-us+m3:45:140" "woohoo:en-us+f2:70:160" \
            "yeah:en-gb+m4:35:130" "whoo:en-us+f3:80:170" "hooray:en-gb+f1:65:150"; do
    IFS=: read -r text voice pitch speed <<< "$line"
    espeak-ng -v "$voice" -s "$speed" -p "$pitch" -a 60 -w "$WORK/shout.wav" "$text!"
    sox "$WORK/shout.wav" -r $RATE -c 1 -b 16 "$WORK/shout_$i.wav" pad 0.$((i * 7 % 9 + 1))
    crowd+=("$WORK/shout_$i.wav")
    i=$((i + 1))
done
sox -r $RATE -n -c 1 -b 16 "$WORK/clap.wav" synth 0.03 noise bandpass 1500 800 fade q 0.001 0.03 0.025
claps=()
for delay in 0.05 0.16 0.23 0.31 0.44 0.52 0.58 0.71 0.8 0.93 1.02 1.15 1.21 1.34 1.42; do
    sox "$WORK/clap.wav" "$WORK/clap_$delay.wav" pad "$delay"
    claps+=("$WORK/clap_$delay.wav")
done
sox -m "${claps[@]}" "$WORK/claps.wav"
sox -m "${crowd[@]}" "$WORK/claps.wav" "$WORK/crowd_mix.wav" reverb 40
set_loudness "$WORK/crowd_mix.wav" -14 "$WORK/crowd.wav"
set_loudness "$WORK/fanfare.wav" -16 "$WORK/fanfare_set.wav"
sox -m -v 1 "$WORK/fanfare_set.wav" -v 1 "$WORK/crowd.wav" "$WORK/cheer.wav" fade q 0 -0 0.4 norm -1
master_sound cheer

# --- Music loops.
# The menu theme's harp, strings and music box are soft-edged: a gentle
# lift around 6 kHz brings out the celesta and triangle that sparkle over
# them (a shelf would lift the air over 11 kHz too, lost at 22050 Hz).
score_loop "$here/../music/bg_meny.abc" 48000 "$master/bg_meny.wav" equalizer 6000 1.2q 6
score_loop "$here/../music/bg_beat.abc" 192000 "$master/bg_beat.wav"

# --- The three rates, the loose files and the datafiles.
names="aight amazing bg_beat bg_meny cheer extreme fantastic gameover good great hurryup
       menu_change menu_choose ring splat splendid step super sweet tryagain unbelievable wow"
for rate in 44100 22050 11025; do
    mkdir -p "$WORK/$rate"
    for name in $names; do
        looped=0
        case $name in bg_*) looped=1 ;; esac
        if [ $rate = $RATE ]; then
            cp "$master/$name.wav" "$WORK/$rate/$name.wav"
        else
            resample "$master/$name.wav" $rate "$WORK/$rate/$name.wav" $looped
        fi
    done
done
for name in $names; do
    cp "$WORK/22050/$name.wav" "$game_dir/sfx/$name.wav"
done
for pair in 44100:44 22050:22 11025:11; do
    rate=${pair%%:*}
    file=$game_dir/data/sfx12_${pair##*:}.dat
    rm -f "$file.tmp"
    # Uncompressed: LZSS makes recorded music larger, and slower to load.
    (cd "$WORK/$rate" && dat -007 "$password" -c0 -s1 "$file.tmp" -a -t SAMP $(for n in $names; do echo "$n.wav"; done) >/dev/null)
    mv "$file.tmp" "$file"
done
