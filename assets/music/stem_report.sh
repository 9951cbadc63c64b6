#!/usr/bin/env bash
# Prints how loud each voice of a score is in each section, rendered
# alone: the check that the tune is heard over its accompaniment.
#
#   stem_report.sh SCORE.abc WORK_DIR
#
# Every voice is rendered once with the others' volume at 0 (the same
# soundfont and settings as the build); the RMS level of each section's
# span is printed per voice, in dB of full scale.  The form is read from
# the header's P: line, each section's length from its first voice's
# bars, the bar's length from M: and Q:.
set -euo pipefail
score=$1
WORK=$2
mkdir -p "$WORK"
SOUNDFONT=/usr/share/sounds/sf3/MuseScore_General_Lite.sf3
voices=$(grep -oE '^V:[0-9]+' "$score" | sort -u -t: -k2n | cut -d: -f2)
form=$(awk '/^P:/ { print substr($0, 3); exit }' "$score")
beats=$(awk -F'[:/]' '/^M:/ { print $2; exit }' "$score")
tempo=$(awk -F= '/^Q:/ { print $2; exit }' "$score")
bar_s=$(awk -v b="$beats" -v t="$tempo" 'BEGIN { printf "%.6f", b * 60 / t }')
# Bars of each section: the bar lines of its first voice.
declare -A bars
while read -r name count; do bars[$name]=$count; done < <(awk '
    /^K:/ { body = 1; next }
    body && /^P:/ { section = substr($0, 3); first = 1; next }
    body && /^V:/ { if (seen[section]++) first = 0; next }
    body && section != "" && first && !/^%/ { n[section] += gsub(/\|/, "|") }
    END { for (s in n) print s, n[s] }' "$score")
for v in $voices; do
    awk -v keep="$v" '
        /^V:/ { voice = substr($0, 3) }
        voice != "" && voice != keep && /^%%MIDI control 7 / { print "%%MIDI control 7 0"; next }
        { print }
        voice != "" && voice != keep && /^%%MIDI channel / { print "%%MIDI control 7 0" }' \
        "$score" > "$WORK/voice$v.abc"
    abc2midi "$WORK/voice$v.abc" -o "$WORK/voice$v.mid" -silent > /dev/null 2>&1
    fluidsynth -ni -q -f /dev/null -g 0.2 -F "$WORK/voice$v.raw" -T raw -O float -E little \
        -r 44100 -R 0 -C 0 -o synth.cpu-cores=1 "$SOUNDFONT" "$WORK/voice$v.mid" > /dev/null
    sox -t f32 -r 44100 -c 2 "$WORK/voice$v.raw" -e float "$WORK/voice$v.wav" remix 1v0.5,2v0.5
done
printf "%-8s" section
for v in $voices; do printf "%9s" "voice $v"; done
echo
start=0
for ((i = 0; i < ${#form}; i++)); do
    name=${form:$i:1}
    length=$(awk -v n="${bars[$name]}" -v b="$bar_s" 'BEGIN { printf "%.4f", n * b }')
    printf "%-8s" "$name"
    for v in $voices; do
        level=$(sox "$WORK/voice$v.wav" -n trim "$start" "$length" stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
        printf "%9s" "$level"
    done
    echo
    start=$(awk -v s="$start" -v l="$length" 'BEGIN { printf "%.4f", s + l }')
done
