#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a fixed time on
# the seed corpus kept here.  New inputs go to a scratch corpus, crashes
# to $OUT/crash-*; the last lines of each run give the executions.
#   tests/fuzz/run_fuzzers.sh [seconds per target, default 90] [targets...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
seconds=${1:-90}
shift || true
targets=${*:-replay replay_runs settings settings_values definition frames datafile hall_upload}
build=${FUZZ_BUILD_DIR:-$source_dir/build-fuzz}
out=${OUT:-$build/fuzz-out}
CXX=clang++ cmake -S "$source_dir" -B "$build" -DFROSTWELL_FUZZ=ON >/dev/null || exit 1
cmake --build "$build" -j2 || exit 1
status=0
for t in $targets; do
    mkdir -p "$out/$t/corpus"
    echo "== $t: $seconds s"
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$source_dir/tests/sanitize/lsan.supp" "$build/tests/fuzz/${t}_fuzz" -max_total_time="$seconds" \
        -max_len=8192 -close_fd_mask=2 -artifact_prefix="$out/$t/" \
        "$out/$t/corpus" "$here/corpus/$t" >"$out/$t/log.txt" 2>&1 || status=1
    grep -E '^(Done|#[0-9]+ *DONE)|ERROR|SUMMARY' "$out/$t/log.txt" | tail -3
    ls "$out/$t"/crash-* "$out/$t"/leak-* "$out/$t"/timeout-* 2>/dev/null
done
exit $status
