#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, generate its
# content, run and be tested.  Only what is missing is installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache googletest libgtest-dev
  liballegro4-dev libgif-dev libpng-dev
  xvfb xauth xdotool x11-utils x11-apps imagemagick procps python3
  espeak-ng sox libsox-fmt-all
  abcmidi fluidsynth musescore-general-soundfont-small
  fonts-dejavu-core fonts-freefont-ttf libfreetype-dev
  dpkg-dev lintian desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev ffmpeg
  libsdl2-dev
  libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev sqlite3 libpq-dev postgresql libssl-dev
  chromium chromium-driver python3-selenium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "These Debian packages are missing and I am neither root nor have sudo: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another package manager at work (an unattended upgrade on a fresh
# machine) holds the lock for a while: wait for it, a few minutes at most.
wait_for_lock=(-o DPkg::Lock::Timeout=300)
"${as_root[@]}" apt-get "${wait_for_lock[@]}" update -qq
"${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y --no-install-recommends "${missing[@]}" </dev/null
