# Sourced by scripts that start a server of their own.
# Asks a child process to finish (SIGTERM), gives it ten seconds, then
# kills it; returns its exit status.  Usage: stop_politely PID
stop_politely() {
    local pid=$1
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
