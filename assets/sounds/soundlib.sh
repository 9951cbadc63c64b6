# Helpers shared by the sound generators (sourced, not run).  Everything
# is made at 44100 Hz, 16-bit mono; lengths are counted in samples so
# that music loops join without a gap or a click.
#
# Callers set WORK (a scratch directory) and MEASURE (the build's
# frostwell_measure_sound) before using these.

RATE=44100

# No dither and the same noise on every run: the build makes the same
# bytes each time.
export SOX_OPTS="-D -R"

# Semitones of a note name ("A4", "C#5", "Bb2") relative to A4, the form
# sox's synth takes as "%n".
semitones()
{
    local name=$1 letter=${1:0:1} accidental= octave index
    case $name in
        ?#*) accidental=1; octave=${name:2} ;;
        ?b*) accidental=-1; octave=${name:2} ;;
        *) accidental=0; octave=${name:1} ;;
    esac
    case $letter in
        C) index=0 ;; D) index=2 ;; E) index=4 ;; F) index=5 ;;
        G) index=7 ;; A) index=9 ;; B) index=11 ;;
        *) echo "bad note name: $name" >&2; return 1 ;;
    esac
    echo $(( (octave - 4) * 12 + index + accidental - 9 ))
}

# One note of an instrument, exactly $3 samples long, into file $4.
# Every note fades to silence before its end, so notes join cleanly.
instrument_note()
{
    local inst=$1 note=$2 n=$3 out=$4 s tail
    tail=$(( n * 9 / 10 ))
    case $inst in
        rest)
            sox -r $RATE -n -c 1 -b 16 "$out" trim 0 ${n}s ;;
        bell)
            s=$(semitones "$note")
            sox -r $RATE -n -c 1 -b 16 "$out" synth ${n}s sine %$s sine %$((s + 12)) sine %$((s + 19)) \
                remix 1v0.6,2v0.25,3v0.1 fade q 0.003 ${n}s ${tail}s vol 0.8 ;;
        *) echo "unknown instrument $inst" >&2; return 1 ;;
    esac
}

# Renders one track of a pattern into file $3.  The pattern is a list of
# steps of $2 samples each: a note name starts a note, "-" holds the
# previous note one step longer, "." is a step of silence.  Notes are
# cached by instrument, pitch and length, so a pattern costs a few sox
# runs however long it is.
render_track()
{
    local inst=$1 step=$2 out=$3 pattern=$4
    local -a files
    local -a tokens=($pattern)
    local i=0 count=${#tokens[@]} token held file
    while [ $i -lt $count ]; do
        token=${tokens[$i]}
        held=1
        while [ $((i + held)) -lt $count ] && [ "${tokens[$((i + held))]}" = - ]; do
            held=$((held + 1))
        done
        if [ "$token" = . ] || [ "$token" = - ]; then
            file=$WORK/note_rest_$((held * step)).wav
            [ -f "$file" ] || instrument_note rest - $((held * step)) "$file" || return 1
        else
            file=$WORK/note_${inst}_${token//#/_}_$((held * step)).wav
            [ -f "$file" ] || instrument_note "$inst" "$token" $((held * step)) "$file" || return 1
        fi
        files+=("$file")
        i=$((i + held))
    done
    sox "${files[@]}" "$out"
}

# Renders the ABC score $1, whose form (its header's P: line) lasts
# exactly $2 milliseconds, into the seamless mono loop $3, mastered to about
# -20 dBFS RMS (and at most -20.3 LUFS) with a gentle reverb.  The whole
# form is played three times, so that notes and reverb ringing over the
# end sound into the start of the next pass, and the middle pass is kept.  Fluidsynth runs
# on one thread with its own reverb and chorus off and writes floats;
# the same score gives the same samples on every build.  Any further
# arguments are sox effects applied with the reverb (a tone lift).
SOUNDFONT=/usr/share/sounds/sf3/MuseScore_General_Lite.sf3
score_loop()
{
    local score=$1 ms=$2 out=$3 n complaints gain
    shift 3
    n=$((ms * RATE / 1000))
    # Whole samples at 11025 Hz too, or the loop would drift when resampled.
    if [ $((n * 1000)) -ne $((ms * RATE)) ] || [ $((n % 4)) -ne 0 ]; then
        echo "$score: $ms ms is not a whole number of samples at every rate" >&2
        return 1
    fi
    # Written out three times: abc2midi cuts "(form)3" short after about
    # forty parts.
    awk '!body && /^P:/ { f = substr($0, 3); print "P:" f f f; next } /^K:/ { body = 1 } { print }' \
        "$score" > "$WORK/score3.abc"
    complaints=$(abc2midi "$WORK/score3.abc" -o "$WORK/score3.mid" -silent 2>&1 | grep -iE "error|warning" || true)
    if [ -n "$complaints" ]; then
        echo "$score: $complaints" >&2
        return 1
    fi
    # -f /dev/null: a player's ~/.fluidsynth must not change the build.
    fluidsynth -ni -q -f /dev/null -g 0.2 -F "$WORK/score3.raw" -T raw -O float -E little \
        -r $RATE -R 0 -C 0 \
        -o synth.cpu-cores=1 -o synth.dynamic-sample-loading=1 "$SOUNDFONT" "$WORK/score3.mid" >/dev/null
    # Raw stereo 32-bit floats: 8 bytes a sample.
    if [ $(($(stat -c %s "$WORK/score3.raw") / 8)) -lt $((3 * n)) ]; then
        echo "$score: the three passes came out shorter than 3 x $ms ms" >&2
        return 1
    fi
    sox -t f32 -r $RATE -c 2 "$WORK/score3.raw" -e float "$WORK/score3.wav" \
        remix 1v0.5,2v0.5 highpass 25 reverb 35 50 70 "$@"
    sox "$WORK/score3.wav" "$WORK/score_pass.wav" trim ${n}s ${n}s
    # Gain to -20 dB RMS, under the calls, but keep the peak at -1 dB at most.
    gain=$(sox "$WORK/score_pass.wav" -n stats 2>&1 | awk '
        /^Pk lev dB/ { peak = $4 } /^RMS lev dB/ { rms = $4 }
        END { g = -20 - rms; if (peak + g > -1) g = -1 - peak; printf "%.2f", g }')
    sox "$WORK/score_pass.wav" -b 16 "$WORK/score_rms.wav" gain "$gain"
    # A bright score is louder to the ear than its RMS says: no more than
    # -20.3 LUFS over the whole loop, so the calls stand over every piece.
    gain=$(awk -v g="$gain" -v m="$("$MEASURE" mean "$WORK/score_rms.wav")" \
        'BEGIN { if (m > -20.3) g -= m + 20.3; printf "%.2f", g }')
    sox "$WORK/score_pass.wav" -b 16 "$out" gain "$gain"
}

# A spoken line: voice, speed, pitch, text, output file, extra sox
# effects.  Silence before and after the words is trimmed, and so is
# breath before the first syllable: a call is heard when it is played.
speak()
{
    local voice=$1 speed=$2 pitch=$3 text=$4 out=$5
    shift 5
    espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$WORK/speech.wav" "$text" || return 1
    sox "$WORK/speech.wav" -r $RATE -c 1 -b 16 "$WORK/spoken.wav" \
        silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse \
        "$@" fade q 0.005 reverse fade q 0.02 reverse norm -1
    trim_lead "$WORK/spoken.wav" 12 "$out"
}

# Cuts what comes before the first 5 ms window of $1 within $2 dB of its
# loudest (breath, or the silence an effect left), keeping 5 ms of it
# under a fade, into $3.
trim_lead()
{
    local in=$1 below=$2 out=$3 lead
    lead=$("$MEASURE" lead "$in" "$below")
    lead=$(awk -v l="$lead" 'BEGIN { l -= 0.005; printf "%.4f", l < 0 ? 0 : l }')
    sox "$in" "$out" trim "$lead" fade q 0.005
}

# Sets sound $1 to the momentary loudness $2 LUFS (its loudest 400 ms,
# see frostwell_measure_sound) into $3.  A lookahead limiter holds the
# peaks at -1 dB; the more it takes off, the less each dB of gain into it
# adds, so the gain is found by secant steps, measured again each time.
set_loudness()
{
    local in=$1 target=$2 out=$3 pass step gain=0 measured=$("$MEASURE" loudness "$1")
    local last_gain=0 last_measured=$measured
    rm -f "$out"
    for pass in 1 2 3 4 5 6; do
        step=$(awk -v g="$gain" -v m="$measured" -v lg="$last_gain" -v lm="$last_measured" -v t="$target" '
            BEGIN { slope = 1; if (g != lg) slope = (m - lm) / (g - lg)
                    if (slope < 0.2) slope = 0.2; if (slope > 1) slope = 1
                    printf "%.3f %.3f", g + (t - m) / slope, (t - m) }')
        if awk -v d="${step#* }" 'BEGIN { exit !(d < 0.05 && d > -0.05) }'; then
            break
        fi
        last_gain=$gain
        last_measured=$measured
        gain=${step% *}
        ffmpeg -nostdin -v error -y -i "$in" \
            -af "volume=${gain}dB:precision=double,alimiter=limit=0.891:attack=2:release=15:level=false:latency=true" \
            -c:a pcm_s16le "$out"
        measured=$("$MEASURE" loudness "$out")
    done
    [ -f "$out" ] || cp "$in" "$out"
}

# Resamples the 44100 Hz sound $1 to rate $2 into $3; a loop is
# resampled as three copies of which the middle one is kept, so it
# still joins without a click.
resample()
{
    local in=$1 rate=$2 out=$3 looped=${4:-0} n
    if [ "$looped" = 1 ]; then
        n=$(soxi -s "$in")
        n=$((n * rate / RATE))
        sox "$in" "$in" "$in" -r "$rate" "$WORK/resampled.wav"
        sox "$WORK/resampled.wav" "$out" trim ${n}s ${n}s
    else
        sox "$in" -r "$rate" "$out"
    fi
}
