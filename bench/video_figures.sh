#!/usr/bin/env bash
# Figures of sharing a climb as a video: the demo's highlight and its
# whole game rendered to MP4, WebM and GIF side by side: size, speed as
# real time (wall and CPU), peak memory, and for the videos the PSNR in
# RGB of every decoded frame against the GIF's exact pictures.  The
# highlight's speed is the fastest of three renders.
# Usage: bench/video_figures.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/measured.sh"
figure_folders "$@"

demo="$game/replays/demo.fwz"
echo "video: load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

# Average PSNR in RGB of VIDEO's frames against GIF's, blown up 2x.
psnr() {
    ffmpeg -v error -i "$1" -i "$2" -lavfi "[0:v]scale=flags=neighbor+accurate_rnd:in_color_matrix=bt601:\
in_range=tv,format=rgb24[a];[1:v]scale=iw*2:ih*2:flags=neighbor,format=rgb24[b];[a][b]psnr=stats_file=$work/psnr.txt" \
        -f null - || return 1
    awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^psnr_avg:/) { split($i, a, ":"); s += a[2]; n++ } }
         END { printf "%.1f", s / n }' "$work/psnr.txt"
}

for window in highlight whole; do
    span=() runs=3
    [ "$window" = whole ] && span=(--from 0 --to end) runs=1
    for format in gif mp4 webm; do
        out="$work/$window.$format"
        read -r wall cpu peak < <(measured "$runs" "$work/rendered.txt" "$game/frostwell-replay" render \
            "$demo" --out "$out" "${span[@]}" --quiet) || { echo "video: $window $format failed"; continue; }
        read -r from to < <(sed -n 's/.*: \([0-9.]*\) s to \([0-9.]*\) s,.*/\1 \2/p' "$work/rendered.txt")
        quality=""
        [ "$format" != gif ] && quality=", PSNR $(psnr "$out" "$work/$window.gif") dB"
        awk -v name="$window" -v f="$format" -v s="$(awk -v a="$from" -v b="$to" 'BEGIN { print b - a }')" \
            -v w="$wall" -v c="$cpu" -v m="$peak" -v size="$(stat -c %s "$out")" -v q="$quality" 'BEGIN {
            printf "video: %-9s (%5.1f s) %-4s %6.1f MB, %4.1fx real time (%4.1fx by CPU time), " \
                   "peak memory %3.0f MB%s\n", name, s, toupper(f), size / 1e6, s / w, s / c, m / 1024, q }'
        [ "$format" = webm ] && rm -f "$work/$window".*
    done
done
echo "video: targets: the highlight at most 5 MB as MP4 and 3 MB as WebM, PSNR >= 38 dB," \
     "MP4 >= 3x and WebM >= 0.5x real time, peak memory < 200 MB; load after: $(cut -d' ' -f1-3 /proc/loadavg)"
