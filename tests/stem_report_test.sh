#!/usr/bin/env bash
# The build's check that a score's tune is heard over its accompaniment
# (assets/music/stem_report.sh) passes a score whose tune stands out, and
# fails one where a section's tune is buried or not named.
# Argument: a scratch folder.
set -u
report="$(dirname "$0")/../assets/music/stem_report.sh"
work=$1
rm -rf "$work"
mkdir -p "$work"
status=0

# score NAME TUNE_VOLUME_IN_B MARK_OF_B: two sections of two bars, a flute
# tune over soft strings; section B's tune at the volume given.
score() {
    cat > "$work/$1.abc" <<ABC
X:1
T:check
M:4/4
L:1/8
Q:1/4=120
P:AB
%%MIDI program 1 73
%%MIDI program 2 48
K:C
P:A
% tune: voice 1
V:1
%%MIDI channel 1
%%MIDI control 7 120
c2e2 g2e2 | f2a2 g4 |
V:2
%%MIDI channel 2
%%MIDI control 7 50
[C,E,G,]8 | [F,A,C]8 |
P:B
$3
V:1
%%MIDI control 7 $2
e2g2 c'2g2 | d'2b2 c'4 |
V:2
[C,E,G,]8 | [G,B,D]8 |
ABC
}

# case NAME TUNE_VOLUME MARK EXPECTED_STATUS EXPECTED_MESSAGE
while IFS='|' read -r name volume mark expected message; do
    score "$name" "$volume" "$mark"
    out=$(bash "$report" "$work/$name.abc" "$work/$name" 2>&1)
    got=$?
    if [ "$got" != "$expected" ]; then
        echo "FAIL: $name: exit $got, expected $expected"; echo "$out"; status=1
    elif ! grep -qF -- "$message" <<<"$out"; then
        echo "FAIL: $name: no \"$message\" in:"; echo "$out"; status=1
    fi
done <<'CASES'
on_top|120|% tune: voice 1|0|B         
buried|5|% tune: voice 1|1|the tune is under its accompaniment in section(s) B
unnamed|120|% nothing here|1|section B names no voice with its tune
CASES
[ -f "$work/on_top/report.txt" ] || { echo "FAIL: on_top left no report"; status=1; }
[ -f "$work/buried/report.txt" ] && { echo "FAIL: a failed check left a report"; status=1; }
exit $status
