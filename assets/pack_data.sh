#!/usr/bin/env bash
# Packs the pictures and fonts drawn by frostwell_pictures into the
# game's password-protected datafile.  The datafile tool keeps objects
# sorted by name, and the names (oNN_...) put them in index order.
# Usage: pack_data.sh <dat tool> <password> <picture folder> <output .dat>
set -euo pipefail
dat_tool=$1 password=$2 folder=$3 output=$4

cd "$folder"
partial=data.dat.partial
rm -f "$partial"
pack() { "$dat_tool" -007 "$password" -c2 -s1 "$partial" -a "$@" >/dev/null; }

pack -t PAL o00_palette.pcx
bitmaps=()
for f in o[0-9][0-9]_*.pcx; do
  case $f in o00_*|*_ascii.pcx|*_mark.pcx) ;; *) bitmaps+=("$f") ;; esac
done
pack -t BMP -bpp 8 "${bitmaps[@]}"
pack -t FONT o[0-9][0-9]_font_*.txt

mkdir -p "$(dirname "$output")"
mv "$partial" "$output"
