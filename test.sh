#!/usr/bin/env bash
# Builds everything and runs the whole test suite (unit and end-to-end)
# twice: first the normal build, then a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any finding fails the test that ran
# into it.  SANITIZE=0 leaves out the second stage.
set -uo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh || exit 1

# run_stage NAME BUILD_DIR CTEST_EXCLUDE [CMAKE_OPTION...]
run_stage() {
    local name=$1 build=$2 exclude=$3
    shift 3
    echo "== $name build in $build"
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || return 1
    cmake --build "$build" -j"$(nproc)" || return 1
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)" ${exclude:+-E "$exclude"} </dev/null
}

run_stage normal "${BUILD_DIR:-build}" "" -DFROSTWELL_SANITIZE=OFF
status=$?
if [ $status -eq 0 ] && [ "${SANITIZE:-1}" != 0 ]; then
    # Every finding, also of a game the end-to-end tests started and
    # killed, is written to a report file: any such file fails the stage.
    # Leaks are reported at exit; the suppressions name only leaks that
    # Allegro and the X libraries keep for the life of the process.
    sanitize_build=${SANITIZE_BUILD_DIR:-build-sanitize}
    reports=$PWD/$sanitize_build/sanitizer-reports
    rm -rf "$reports" && mkdir -p "$reports"
    export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan"
    export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
    # ... except those of UndefinedBehaviorSanitizer, which this compiler's
    # combined runtime prints to standard error: the end-to-end harness
    # copies a game's output that holds one into the same folder.
    export FW_SANITIZER_REPORTS=$reports
    run_stage sanitized "$sanitize_build" "" -DFROSTWELL_SANITIZE=ON
    status=$?
    if [ -n "$(ls -A "$reports")" ]; then
        echo "Sanitizer findings in $reports:"
        head -n 60 "$reports"/*
        status=1
    fi
fi
if [ $status -eq 0 ]; then echo "TESTS PASSED"; else echo "TESTS FAILED"; fi
exit $status
