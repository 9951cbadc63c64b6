#!/usr/bin/env bash
# Makes the two built-in characters.
#
#   make_characters.sh MAKE_CHARACTER CHARACTER_DIR WORK_DIR MEASURE
#
# characters/bramko: the default climber as a bitmap sheet, with his
# voice as loose WAV files named in bramko.txt.
# characters/frida: the second climber as one character datafile:
# object 0 the palette, 1..15 the frames, 16..22 her voice (jumplo,
# jumpmed, jumphi, greeting, pause, death, edge), 23 her own music loop
# and 24 a note about her.  The game uses a sound object only when the
# datafile holds one object more than its index, hence the note at the
# end: without it her music would not be heard.
set -euo pipefail
make_character=$1
character_dir=$2
WORK=$3
MEASURE=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../sounds/soundlib.sh"

rm -rf "$WORK"
mkdir -p "$WORK/frida" "$character_dir/bramko" "$character_dir/frida"

# A line spoken by a character for one of the game's moments (jumplo,
# death, ...), set to the moment's loudness and saved at 22050 Hz; extra
# sox effects may follow the text.  Both characters share the levels:
# the jumps under the announcer, the rarer lines a little over the music.
voice()
{
    local who=$1 moment=$2 text=$3 out=$4 loudness
    shift 4
    case $who in
        bramko) speak en-us+m3 165 62 "$text" "$WORK/spoken_line.wav" "$@" ;;
        frida) speak en-us+f3 160 72 "$text" "$WORK/spoken_line.wav" "$@" ;;
    esac
    case $moment in
        jumplo) loudness=-18 ;; jumpmed) loudness=-17 ;; jumphi) loudness=-16 ;;
        edge) loudness=-15 ;; greeting | pause | death) loudness=-14 ;;
    esac
    # A jump is heard when the key is pressed: it starts at full voice.
    case $moment in
        jump*) trim_lead "$WORK/spoken_line.wav" 6 "$WORK/jump_line.wav"
               mv "$WORK/jump_line.wav" "$WORK/spoken_line.wav" ;;
    esac
    set_loudness "$WORK/spoken_line.wav" "$loudness" "$WORK/voice.wav"
    sox "$WORK/voice.wav" -r 22050 "$out"
}

# --- Bramko
bramko=$character_dir/bramko
"$make_character" sheet bramko "$WORK/bramko.pcx"
voice bramko greeting "let's climb!" "$WORK/greeting.wav"
voice bramko edge "whoa!" "$WORK/edge.wav"
voice bramko pause "time out." "$WORK/pause.wav"
voice bramko death "aaaaaaaaaaah!" "$WORK/death.wav" tempo 0.45 bend 0.2,-1000,1.2
voice bramko jumplo "hup" "$WORK/jumplo.wav"
voice bramko jumpmed "hop!" "$WORK/jumpmed.wav"
voice bramko jumphi "yahoo!" "$WORK/jumphi.wav"
cat > "$WORK/bramko.txt" <<'EOF'
Bramko, the climber in the red coat: the game's default character.
Frames: bramko.pcx, 15 frames separated by colour 255.

[frames] bramko.pcx
[greeting] greeting.wav
[edge] edge.wav
[pause] pause.wav
[death] death.wav
[jumplo] jumplo.wav
[jumpmed] jumpmed.wav
[jumphi] jumphi.wav
EOF
for f in bramko.pcx greeting.wav edge.wav pause.wav death.wav jumplo.wav jumpmed.wav jumphi.wav bramko.txt; do
    cp "$WORK/$f" "$bramko/$f"
done

# --- Frida
frida=$WORK/frida
"$make_character" frames frida "$frida"
voice frida jumplo "hep" "$frida/f16.wav"
voice frida jumpmed "hop la!" "$frida/f17.wav"
voice frida jumphi "wheee!" "$frida/f18.wav"
voice frida greeting "here I go!" "$frida/f19.wav"
voice frida pause "just a moment." "$frida/f20.wav"
voice frida death "aaaaaaaaaaah!" "$frida/f21.wav" tempo 0.45 bend 0.2,-1000,1.2
voice frida edge "oops!" "$frida/f22.wav"
score_loop "$here/../music/frida.abc" 48000 "$WORK/frida_music.wav"
resample "$WORK/frida_music.wav" 22050 "$frida/f23.wav" 1
echo "Frida, the climber in the purple coat, with her own music." > "$frida/f24.txt"
frames=$(for k in $(seq -w 1 15); do echo "f$k.pcx"; done)
(cd "$frida" &&
    dat -c2 -s1 frida.tmp -a -t PAL f00.pcx >/dev/null &&
    dat -c2 -s1 -bpp 8 frida.tmp -a -t BMP $frames >/dev/null &&
    dat -c2 -s1 frida.tmp -a -t SAMP f16.wav f17.wav f18.wav f19.wav f20.wav f21.wav f22.wav f23.wav >/dev/null &&
    dat -c2 -s1 frida.tmp -a -t DATA f24.txt >/dev/null)
cat > "$WORK/frida.txt" <<'EOF'
Frida, the climber in the purple coat.
Frames, palette, voice and music: all in frida.dat.

[datafile] frida.dat
EOF
cp "$WORK/frida.txt" "$character_dir/frida/frida.txt"
mv "$frida/frida.tmp" "$character_dir/frida/frida.dat"
