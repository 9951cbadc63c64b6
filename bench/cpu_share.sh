# cpu_share PID SECS: the share of one core, in per cent, that process PID
# takes during the next SECS seconds (source this file).
cpu_share() {
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(awk '{print $14 + $15}' "/proc/$1/stat")
    sleep "$2"
    after=$(awk '{print $14 + $15}' "/proc/$1/stat")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$2" 'BEGIN {printf "%.1f", 100 * t / hz / s}'
}
