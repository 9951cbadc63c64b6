# Sourced by the figure scripts.

# Sets `build` and `game` from the script's BUILD_DIR argument and makes a
# scratch folder `work`, removed at exit.  Usage: figure_folders "$@"
figure_folders() {
    build=$(cd "${1:?usage: $(basename "$0") BUILD_DIR}" && pwd) || exit 1
    game="$build/game"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}

# Runs a command RUNS times with its output into FILE; prints the fastest
# run's wall seconds, the CPU seconds of a run (the mean) and the peak
# memory in KiB.  The machine may be busy with other work: the fastest
# run is the one least disturbed.  Usage: measured RUNS FILE COMMAND...
measured() {
    python3 - "$@" <<'PY'
import resource, subprocess, sys, time
fastest = None
for run in range(int(sys.argv[1])):
    start = time.monotonic()
    with open(sys.argv[2], "w") as out:
        subprocess.run(sys.argv[3:], stdout=out, check=True)
    wall = time.monotonic() - start
    fastest = wall if fastest is None else min(fastest, wall)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{fastest:.4f} {(usage.ru_utime + usage.ru_stime) / int(sys.argv[1]):.3f} {usage.ru_maxrss}")
PY
}
