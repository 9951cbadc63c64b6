#!/usr/bin/env bash
# The manual pages tell what the programs' own usage tells: every option
# and command that `--help` lists is in the man page.  Read from the
# programs, so a new option fails here until its page names it.
# Arguments: the game folder (with frostwell and frostwell-replay) and the
# folder of the man pages.
game_dir=$1 pages=$2
status=0

# check PAGE WHAT...: each WHAT appears in PAGE once its roff is undone.
check() {
    local page=$1 text what
    shift
    text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page")
    for what in "$@"; do
        grep -qF -- "$what" <<<"$text" || { echo "FAIL: $(basename "$page") does not mention $what"; status=1; }
    done
}

usage=$("$game_dir/frostwell" --help) || { echo "FAIL: frostwell --help failed"; exit 1; }
# shellcheck disable=SC2046
check "$pages/frostwell.6" $(grep -o -- '--[a-z][a-z-]*' <<<"$usage" | sort -u)

usage=$("$game_dir/frostwell-replay" --help 2>&1)
commands=$(sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' <<<"$usage" | sort -u)
[ -n "$commands" ] || { echo "FAIL: no commands in frostwell-replay's usage: $usage"; exit 1; }
# shellcheck disable=SC2046
check "$pages/frostwell-replay.6" $commands $(grep -o -- '--[a-z][a-z-]*' <<<"$usage" | sort -u)

[ "$status" = 0 ] && echo "PASS man pages"
exit "$status"
