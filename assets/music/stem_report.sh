#!/usr/bin/env bash
# Prints how loud each voice of a score is in each section, rendered
# alone, and fails when a section's tune is not heard over its
# accompaniment.
#
#   stem_report.sh SCORE.abc WORK_DIR
#
# Every section names the voice that carries its tune in a comment line
# "% tune: voice N" under its P: line.  Every voice is rendered once with
# the others' volume at 0 (the build's soundfont and settings, at half
# the build's rate: a level needs no more); the RMS level of each
# section's span is printed per voice, in dB of full scale, the tune's
# marked with *.  The tune must be at or above every other voice.  On
# success the report is also left in WORK_DIR/report.txt.
set -euo pipefail
score=$1
WORK=$2
mkdir -p "$WORK"
rm -f "$WORK/report.txt"
SOUNDFONT=/usr/share/sounds/sf3/MuseScore_General_Lite.sf3
voices=$(grep -oE '^V:[0-9]+' "$score" | sort -u -t: -k2n | cut -d: -f2)
form=$(awk '/^P:/ { print substr($0, 3); exit }' "$score")
# A bar lasts M: whole notes; Q: a/b=t plays t of a/b a minute.
bar_s=$(awk '
    /^M:/ { split(substr($0, 3), m, "/") }
    /^Q:/ { split(substr($0, 3), q, "="); split(q[1], beat, "/") }
    /^K:/ { printf "%.6f", (m[1] / m[2]) / (beat[1] / beat[2]) * 60 / q[2]; exit }' "$score")
# Bars of each section (the bar lines of its first voice) and its tune.
declare -A bars tune
while read -r name count voice; do
    bars[$name]=$count
    tune[$name]=$voice
done < <(awk '
    /^K:/ { body = 1; next }
    body && /^P:/ { section = substr($0, 3); first = 1; next }
    body && /^% tune: voice [0-9]+/ { t[section] = $4; next }
    body && /^V:/ { if (seen[section]++) first = 0; next }
    body && section != "" && first && !/^%/ { n[section] += gsub(/\|/, "|") }
    END { for (s in n) print s, n[s], (s in t) ? t[s] : 0 }' "$score")
for v in $voices; do
    awk -v keep="$v" '
        /^V:/ { voice = substr($0, 3) }
        voice != "" && voice != keep && /^%%MIDI control 7 / { print "%%MIDI control 7 0"; next }
        { print }
        voice != "" && voice != keep && /^%%MIDI channel / { print "%%MIDI control 7 0" }' \
        "$score" > "$WORK/voice$v.abc"
    abc2midi "$WORK/voice$v.abc" -o "$WORK/voice$v.mid" -silent > /dev/null 2>&1
    fluidsynth -ni -q -f /dev/null -g 0.2 -F "$WORK/voice$v.raw" -T raw -O float -E little \
        -r 22050 -R 0 -C 0 -o synth.cpu-cores=1 -o synth.dynamic-sample-loading=1 "$SOUNDFONT" "$WORK/voice$v.mid" > /dev/null
    sox -t f32 -r 22050 -c 2 "$WORK/voice$v.raw" -e float "$WORK/voice$v.wav" remix 1v0.5,2v0.5
    rm "$WORK/voice$v.raw"
done
{
    echo "$(basename "$score"): each voice alone, RMS dB per section (* the tune)"
    printf "%-8s" section
    for v in $voices; do printf "%9s" "voice $v"; done
    echo
} > "$WORK/report.tmp"
start=0
buried=""
for ((i = 0; i < ${#form}; i++)); do
    name=${form:$i:1}
    length=$(awk -v n="${bars[$name]}" -v b="$bar_s" 'BEGIN { printf "%.4f", n * b }')
    if [ "${tune[$name]}" = 0 ]; then
        echo "$score: section $name names no voice with its tune" >&2
        exit 1
    fi
    line=$(printf "%-8s" "$name")
    levels=""
    for v in $voices; do
        level=$(sox "$WORK/voice$v.wav" -n trim "$start" "$length" stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
        mark=" "
        [ "$v" = "${tune[$name]}" ] && mark="*"
        line+=$(printf "%8s%s" "$level" "$mark")
        levels+="$v $level "
    done
    echo "$line" >> "$WORK/report.tmp"
    # A silent voice measures -inf, which awk reads as 0: skip it.
    if ! awk -v t="${tune[$name]}" -v l="$levels" 'BEGIN {
            n = split(l, a, " ")
            for (i = 1; i < n; i += 2) level[a[i]] = a[i + 1]
            for (v in level) if (v != t && level[v] != "-inf" && level[v] + 0 > level[t] + 0) exit 1 }'; then
        buried+=" $name"
    fi
    start=$(awk -v s="$start" -v l="$length" 'BEGIN { printf "%.4f", s + l }')
done
rm -f "$WORK"/voice*
cat "$WORK/report.tmp"
if [ -n "$buried" ]; then
    echo "$score: the tune is under its accompaniment in section(s)$buried" >&2
    exit 1
fi
mv "$WORK/report.tmp" "$WORK/report.txt"
