# Helpers shared by the sound generators (sourced, not run).  Everything
# is made at 44100 Hz, 16-bit mono; lengths are counted in samples so
# that music loops join without a gap or a click.
#
# Callers set WORK (a scratch directory) before using these.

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
        pluck)
            s=$(semitones "$note")
            sox -r $RATE -n -c 1 -b 16 "$out" synth ${n}s pluck %$s fade q 0.002 ${n}s ${tail}s vol 0.7 ;;
        pad)
            # A soft triad (root, minor or major third given as note "X:m"
            # or "X:M", fifth) with a slow swell.
            local root=${note%%:*} quality=${note##*:} third
            s=$(semitones "$root")
            if [ "$quality" = m ]; then third=3; else third=4; fi
            sox -r $RATE -n -c 1 -b 16 "$out" synth ${n}s sine %$s sine %$((s + third)) sine %$((s + 7)) \
                remix 1v0.33,2v0.33,3v0.33 tremolo 3 20 fade h $((n / 4))s ${n}s $((n / 3))s vol 0.35 ;;
        bass)
            s=$(semitones "$note")
            sox -r $RATE -n -c 1 -b 16 "$out" synth ${n}s square %$s vol 0.45 lowpass 700 fade q 0.004 ${n}s ${tail}s ;;
        kick)
            sox -r $RATE -n -c 1 -b 16 "$out" synth ${n}s sine 160:38 fade q 0.001 ${n}s $((n - 100))s vol 0.9 ;;
        snare)
            sox -r $RATE -n -c 1 -b 16 "$out" synth ${n}s noise sine 190 remix 1v0.5,2v0.35 \
                fade q 0.001 ${n}s $((n - 100))s fade t 0 ${n}s $((n * 7 / 8))s vol 0.6 ;;
        hat)
            sox -r $RATE -n -c 1 -b 16 "$out" synth ${n}s noise vol 0.5 highpass 7000 \
                fade q 0.001 $((n / 3))s $((n / 3 - 100))s pad 0 $((n - n / 3))s vol 0.25 ;;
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
            file=$WORK/note_${inst}_${token//[#:]/_}_$((held * step)).wav
            [ -f "$file" ] || instrument_note "$inst" "$token" $((held * step)) "$file" || return 1
        fi
        files+=("$file")
        i=$((i + held))
    done
    sox "${files[@]}" "$out"
}

# Mixes the tracks given as files ($3...) into the seamless loop $2 of
# $1 samples: the mix is played three times through the effects in
# $LOOP_EFFECTS (reverb, echo) and the middle pass is kept, so the
# effect tails of the end run on into the start of the next pass.
mix_loop()
{
    local n=$1 out=$2
    shift 2
    sox -m "$@" "$WORK/mix.wav"
    sox "$WORK/mix.wav" "$WORK/mix.wav" "$WORK/mix.wav" "$WORK/triple.wav" $LOOP_EFFECTS
    sox "$WORK/triple.wav" "$out" trim ${n}s ${n}s norm -5
}

# A spoken line: voice, speed, pitch, text, output file, extra sox
# effects.  Silence before and after the words is trimmed.
speak()
{
    local voice=$1 speed=$2 pitch=$3 text=$4 out=$5
    shift 5
    espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$WORK/speech.wav" "$text" || return 1
    sox "$WORK/speech.wav" -r $RATE -c 1 -b 16 "$out" \
        silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse \
        "$@" fade q 0.005 reverse fade q 0.02 reverse norm -1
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
