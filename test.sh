#!/usr/bin/env bash
# Builds everything and runs the whole test suite (unit and end-to-end).
set -uo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh || exit 1
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j"$(nproc)" || exit 1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" </dev/null
status=$?
if [ $status -eq 0 ]; then echo "TESTS PASSED"; else echo "TESTS FAILED"; fi
exit $status
