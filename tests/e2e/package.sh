#!/usr/bin/env bash
# The Debian package end to end: `cpack -G DEB` makes it, lintian (no
# warning, no hardening tag), desktop-file-validate and appstreamcli
# accept it, apt installs it, the replay type resolves, an unprivileged
# player with an empty home starts /usr/games/frostwell from another
# directory, reaches the main menu and leaves; the player's files are in
# ~/.local/share/frostwell (0700) and nowhere else; a replay opened the
# way a file manager opens it (the desktop entry's Exec line with the file,
# from the shipped folder with a relative name) plays; removing the
# package leaves the player's files there.  The hall's package,
# frostwell-hall, is made, checked and installed beside it: its --help,
# man page and systemd unit (not enabled), and `serve` run by that player
# from the home answers on a free loopback port and stops on SIGTERM.
# The packages and the player are removed again whatever happens.  Needs root (it installs a package and adds a user);
# skipped otherwise, and for a sanitized build, which is not packaged.
if [ "$(id -u)" != 0 ]; then
    echo "SKIP: installing a package needs root"
    exit 77
fi
if grep -q "^FROSTWELL_SANITIZE:BOOL=ON" "${BUILD_DIR:-.}/CMakeCache.txt" 2>/dev/null; then
    echo "SKIP: a sanitized build is not packaged"
    exit 77
fi
source "$(dirname "$0")/lib.sh"

PLAYER=""
PLAYER_HOME=""
PLAYER_AUTH=""
INSTALLED_BY_US=""
LINTIAN_PID=""
HALL_PID=""

source "$(dirname "$0")/support/stop_politely.sh"
stop_hall() {
    [ -n "$HALL_PID" ] || return 0
    stop_politely "$HALL_PID"
    HALL_STATUS=$?
    HALL_PID=""
}

clean_up_package() {
    fw_stop_game
    stop_hall
    [ -n "$LINTIAN_PID" ] && kill "$LINTIAN_PID" 2>/dev/null
    if [ -n "$INSTALLED_BY_US" ] && dpkg-query -W -f='${Status}' frostwell 2>/dev/null | grep -q installed; then
        apt-get -o DPkg::Lock::Timeout=300 purge -y -qq frostwell-hall frostwell >/dev/null 2>&1 </dev/null ||
            dpkg --purge frostwell-hall frostwell >/dev/null 2>&1
    fi
    [ -n "$PLAYER" ] && id "$PLAYER" >/dev/null 2>&1 && userdel "$PLAYER" 2>/dev/null
    [ -n "$PLAYER_HOME" ] && rm -rf "$PLAYER_HOME"
    [ -n "$PLAYER_AUTH" ] && rm -f "$PLAYER_AUTH"
    fw_cleanup
}
trap clean_up_package EXIT

for p in frostwell frostwell-hall; do
    if dpkg-query -W -f='${Status}' $p 2>/dev/null | grep -q "install ok installed"; then
        fw_fail "a $p package is already installed here; this test will not replace it"
    fi
done

# Build it.
pkg="$FW_TMP/package"
(cd "$BUILD_DIR" && cpack -G DEB -B "$pkg") >"$FW_TMP/cpack.out" 2>&1 || fw_fail "cpack failed: $(tail -5 "$FW_TMP/cpack.out")"
deb=$(ls "$pkg"/frostwell_*_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fw_fail "cpack made no frostwell_<version>_<arch>.deb: $(ls "$pkg")"
[ "$(basename "$deb")" = "frostwell_$(dpkg-deb -f "$deb" Version)_$(dpkg --print-architecture).deb" ] ||
    fw_fail "package file name $(basename "$deb")"
hall_deb=$(ls "$pkg"/frostwell-hall_*_*.deb 2>/dev/null | head -n 1)
[ -n "$hall_deb" ] || fw_fail "cpack made no frostwell-hall_<version>_<arch>.deb: $(ls "$pkg")"
dpkg-deb -c "$hall_deb" | awk '{print $6}' | sed 's|^\./|/|' >"$FW_TMP/hall-contents"
for f in /usr/games/frostwell-hall /usr/share/man/man6/frostwell-hall.6.gz \
         /lib/systemd/system/frostwell-hall.service /usr/share/doc/frostwell-hall/copyright; do
    grep -qxF "$f" "$FW_TMP/hall-contents" || fw_fail "the hall's package lacks $f"
done
dpkg-deb -f "$hall_deb" Depends | grep -q "frostwell (= $(dpkg-deb -f "$deb" Version))" ||
    fw_fail "the hall's package does not depend on the game's: $(dpkg-deb -f "$hall_deb" Depends)"

# What is in it, and that the checkers accept it.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$FW_TMP/contents"
for f in /usr/games/frostwell /usr/games/frostwell-replay /usr/share/games/frostwell/data/data.dat \
         /usr/share/games/frostwell/characters/bramko/bramko.txt /usr/share/games/frostwell/replays/demo.fwz \
         /usr/share/man/man6/frostwell.6.gz /usr/share/man/man6/frostwell-replay.6.gz \
         /usr/share/doc/frostwell/copyright /usr/share/icons/hicolor/48x48/apps/frostwell.png \
         /usr/share/icons/hicolor/256x256/apps/frostwell.png /usr/share/games/frostwell/screenshots/title.png; do
    grep -qxF "$f" "$FW_TMP/contents" || fw_fail "the package lacks $f"
done
grep -q '^/usr/share/applications/.*\.desktop$' "$FW_TMP/contents" || fw_fail "no desktop entry"
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' "$FW_TMP/contents" || fw_fail "no AppStream metadata"
grep -E '/(log\.txt|frostwell\.cfg|last_game\.fwz|frostwell[0-9]{3}\.pcx)$' "$FW_TMP/contents" &&
    fw_fail "the package ships a player's file"
grep -E '/(sfx12_(22|11)\.dat|sfx/.*\.wav)$' "$FW_TMP/contents" && fw_fail "the package ships sounds the game never loads"
grep -qxF /usr/share/mime/packages/frostwell-replay.xml "$FW_TMP/contents" || fw_fail "the package lacks the replay type"
dpkg-deb -f "$deb" Depends | grep -q "liballegro4" || fw_fail "the dependencies were not computed: $(dpkg-deb -f "$deb" Depends)"
# lintian takes its time: it runs while the package is tried out.
lintian --fail-on warning --display-info "$deb" "$hall_deb" >"$FW_TMP/lintian.out" 2>&1 &
LINTIAN_PID=$!
mkdir -p "$FW_TMP/unpacked" && dpkg-deb -x "$deb" "$FW_TMP/unpacked"
desktop-file-validate "$FW_TMP"/unpacked/usr/share/applications/*.desktop || fw_fail "desktop-file-validate"
appstreamcli validate --no-net "$FW_TMP"/unpacked/usr/share/metainfo/*.metainfo.xml >"$FW_TMP/appstream.out" 2>&1 ||
    fw_fail "appstreamcli: $(cat "$FW_TMP/appstream.out")"

# Install it (its dependencies are already here: nothing is downloaded).
INSTALLED_BY_US=1
apt-get -o DPkg::Lock::Timeout=300 install -y -qq "$deb" "$hall_deb" >"$FW_TMP/apt.out" 2>&1 </dev/null ||
    fw_fail "apt-get install: $(tail -5 "$FW_TMP/apt.out")"
[ -x /usr/games/frostwell ] || fw_fail "no /usr/games/frostwell after installing"
[ -x /usr/games/frostwell-hall ] || fw_fail "no /usr/games/frostwell-hall after installing"

# A player with an empty home, allowed on this display through an
# authority file outside that home.
PLAYER="fwplayer$$"
PLAYER_HOME=$(mktemp -d /tmp/frostwell-home.XXXXXX)
useradd --no-create-home --home-dir "$PLAYER_HOME" --shell /bin/sh "$PLAYER" || fw_fail "useradd failed"
chown "$PLAYER:" "$PLAYER_HOME"
PLAYER_AUTH=$(mktemp /tmp/frostwell-xauth.XXXXXX)
xauth extract - "$DISPLAY" 2>/dev/null | XAUTHORITY="$PLAYER_AUTH" xauth merge - 2>/dev/null
chown "$PLAYER:" "$PLAYER_AUTH"

files="$PLAYER_HOME/.local/share/frostwell"
FW_LOG="$files/log.txt"
# setpriv and env replace themselves, so FW_PID is the game's own id.
(cd / && exec setpriv --reuid="$PLAYER" --regid="$PLAYER" --init-groups \
    env -i HOME="$PLAYER_HOME" DISPLAY="$DISPLAY" XAUTHORITY="$PLAYER_AUTH" PATH=/usr/bin:/bin:/usr/games \
    /usr/games/frostwell) >"$FW_TMP/game.out" 2>&1 </dev/null &
FW_PID=$!
fw_wait_log "MAIN MENU LOOP" 30 || fw_fail "the installed game did not reach the main menu"
fw_log_lines_in_order "Working directory is:" "   $files" "Game data is read from:" "   /usr/share/games/frostwell/" ||
    fw_fail "the log does not name the folders"
fw_log_has " bramko: ok" || fw_fail "the shipped characters were not found"
sleep 1.5
fw_screenshot installed_menu >/dev/null

# The browser opens on the player's replays (none yet: "..", "shipped
# replays"); the shortcut leads to the shipped ones ("..", "my replays",
# demo.fwz), and the demo plays.
fw_keys Down Return
fw_wait_log " load replay selected" 10 || fw_fail "Load Replay did not open the browser"
sleep 0.5
fw_keys Down Return
sleep 0.5
fw_screenshot shipped_replays >/dev/null
fw_keys Down Down Return
fw_wait_log " preparing to show replay" 10 || fw_fail "the shipped demo could not be reached from the browser"
fw_wait_log " play started" 20 || fw_fail "the shipped demo did not start"
fw_hold Escape
fw_wait_log "  quit from replay" 10 || fw_fail "Esc did not leave the demo"

fw_exit_by_menu 20 && fw_wait_exit 15 || fw_fail "the installed game did not leave by the menu"
[ "$FW_STATUS" = 0 ] || fw_fail "exit code $FW_STATUS"

# The player's files, the player's own, and nothing elsewhere.
[ "$(stat -c %a "$files")" = 700 ] || fw_fail "$files is not for the player alone: $(stat -c %a "$files")"
for f in log.txt frostwell.cfg replays; do
    [ -e "$files/$f" ] || fw_fail "no $f in $files"
done
[ -z "$(find "$PLAYER_HOME" ! -user "$PLAYER")" ] || fw_fail "files in the home the player does not own"
[ -z "$(find "$PLAYER_HOME" -mindepth 1 -path "$PLAYER_HOME/.local*" -prune -o -print)" ] ||
    fw_fail "files in the home outside .local: $(ls -A "$PLAYER_HOME")"
for f in log.txt frostwell.cfg; do
    [ -e "/usr/share/games/frostwell/$f" ] || [ -e "/usr/games/$f" ] || [ -e "/$f" ] &&
        fw_fail "$f written outside the player's folder"
done
setpriv --reuid="$PLAYER" --regid="$PLAYER" --init-groups \
    /usr/games/frostwell-replay verify /usr/share/games/frostwell/replays/demo.fwz >/dev/null ||
    fw_fail "frostwell-replay does not verify the shipped demo"
# Rendering needs the installed data and the shipped characters.
frame="$files/demo-frame.png"
setpriv --reuid="$PLAYER" --regid="$PLAYER" --init-groups env -i HOME="$PLAYER_HOME" \
    /usr/games/frostwell-replay render /usr/share/games/frostwell/replays/demo.fwz --out "$frame" --at 5 \
    >"$FW_TMP/render.out" 2>&1 || fw_fail "frostwell-replay render: $(cat "$FW_TMP/render.out")"
[ "$(/usr/bin/identify -format '%wx%h' "$frame")" = 640x480 ] || fw_fail "the rendered frame is not 640x480"

# The hall: its help, its manual and its unit, shipped but not enabled;
# served by the player from the home with the default data folder, it
# answers its front page until SIGTERM ends it with 0.
/usr/games/frostwell-hall --help >"$FW_TMP/hall-help.out" 2>&1 || fw_fail "frostwell-hall --help failed"
grep -q "serve \[--listen ADDR:PORT\]" "$FW_TMP/hall-help.out" || fw_fail "frostwell-hall --help: $(cat "$FW_TMP/hall-help.out")"
zcat /usr/share/man/man6/frostwell-hall.6.gz | grep -q "^\.TH FROSTWELL-HALL 6" || fw_fail "the hall's manual page is not one"
unit=/lib/systemd/system/frostwell-hall.service
grep -qx "ExecStart=/usr/games/frostwell-hall serve --data /var/lib/frostwell-hall" "$unit" || fw_fail "the unit does not serve the hall"
[ -z "$(find /etc/systemd/system -name frostwell-hall.service 2>/dev/null)" ] || fw_fail "installing enabled the hall's unit"
(cd "$PLAYER_HOME" && exec setpriv --reuid="$PLAYER" --regid="$PLAYER" --init-groups \
    env -i HOME="$PLAYER_HOME" PATH=/usr/bin:/bin:/usr/games \
    /usr/games/frostwell-hall serve --listen 127.0.0.1:0 --render-workers 0) >/dev/null 2>"$FW_TMP/hall.log" </dev/null &
HALL_PID=$!
hall_port=""
for _ in $(seq 1 300); do
    hall_port=$(sed -n 's|.*serving http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$FW_TMP/hall.log")
    [ -n "$hall_port" ] && break
    kill -0 "$HALL_PID" 2>/dev/null || break
    sleep 0.1
done
[ -n "$hall_port" ] || fw_fail "the installed hall did not start: $(cat "$FW_TMP/hall.log")"
curl -sf --max-time 10 "http://127.0.0.1:$hall_port/" | grep -q "hall of fame" ||
    fw_fail "the installed hall does not answer its front page"
stop_hall
[ "$HALL_STATUS" = 0 ] || fw_fail "the installed hall exited $HALL_STATUS on SIGTERM: $(cat "$FW_TMP/hall.log")"
[ -f "$files-hall/hall.sqlite" ] || fw_fail "the hall's data is not in $files-hall: $(ls -A "$PLAYER_HOME/.local/share")"
[ -z "$(find "$PLAYER_HOME" ! -user "$PLAYER")" ] || fw_fail "the hall made files in the home the player does not own"

wait "$LINTIAN_PID" || fw_fail "lintian: $(grep '^[EW]:' "$FW_TMP/lintian.out")"
LINTIAN_PID=""
grep 'hardening' "$FW_TMP/lintian.out" && fw_fail "lintian finds the programs not hardened"

# A double-clicked replay: the type resolves from the name and from the
# magic (as a desktop asks: gio), and the desktop entry's Exec line, given the file as a file
# manager gives it (%f), plays it.  Started in the shipped folder with a
# relative name, as a player in a terminal would.
entry=$(ls /usr/share/applications/*.desktop | xargs grep -l '^Exec=/usr/games/frostwell') || fw_fail "no installed desktop entry"
grep -qx 'MimeType=application/x-frostwell-replay;' "$entry" || fw_fail "the desktop entry takes no replays"
type=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype /usr/share/games/frostwell/replays/demo.fwz)
[ "$type" = application/x-frostwell-replay ] || fw_fail "xdg-mime sees the demo as \"$type\""
cp /usr/share/games/frostwell/replays/demo.fwz "$FW_TMP/renamed.dat"
type=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$FW_TMP/renamed.dat")
[ "$type" = application/x-frostwell-replay ] || fw_fail "xdg-mime does not know a replay by its contents: \"$type\""
exec_line=$(sed -n 's/^Exec=//p' "$entry")
# shellcheck disable=SC2206
command=(${exec_line/\%f/replays/demo.fwz})
rm -f "$FW_LOG"
(cd /usr/share/games/frostwell && exec setpriv --reuid="$PLAYER" --regid="$PLAYER" --init-groups \
    env -i HOME="$PLAYER_HOME" DISPLAY="$DISPLAY" XAUTHORITY="$PLAYER_AUTH" PATH=/usr/bin:/bin:/usr/games \
    "${command[@]}") >"$FW_TMP/game.out" 2>&1 </dev/null &
FW_PID=$!
fw_wait_log " play started" 30 || fw_fail "the Exec line did not play the replay: $(cat "$FW_TMP/game.out")"
fw_log_has " preparing to show replay" || fw_fail "the Exec line started a game, not the replay"
fw_stop_game
grep -q '^ALSA lib' "$FW_TMP/game.out" && fw_fail "ALSA's lines reach the terminal: $(grep -m1 '^ALSA lib' "$FW_TMP/game.out")"

# Removing the package leaves the player's files alone.
apt-get -o DPkg::Lock::Timeout=300 purge -y -qq frostwell-hall frostwell >"$FW_TMP/purge.out" 2>&1 </dev/null || fw_fail "apt-get purge: $(tail -3 "$FW_TMP/purge.out")"
[ ! -e /usr/games/frostwell ] && [ ! -e /usr/share/games/frostwell ] && [ ! -e /usr/games/frostwell-hall ] &&
    [ ! -e /lib/systemd/system/frostwell-hall.service ] || fw_fail "the packages left files behind"
for f in log.txt frostwell.cfg replays; do
    [ -e "$files/$f" ] || fw_fail "removing the package removed the player's $f"
done
fw_pass
