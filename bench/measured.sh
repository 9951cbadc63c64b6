# Sourced by the figure scripts.
# Runs a command RUNS times with its output into FILE; prints the fastest
# run's wall seconds, the CPU seconds of all runs and the peak memory in
# KiB.  The machine may be busy with other work: the fastest run is the
# one least disturbed.  Usage: measured RUNS FILE COMMAND...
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
print(f"{fastest:.4f} {usage.ru_utime + usage.ru_stime:.3f} {usage.ru_maxrss}")
PY
}
