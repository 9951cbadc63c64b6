#!/usr/bin/env bash
# Runs a program in the current (private) mount namespace with an empty
# /dev/input of its own, where the pad tests put a js0 node for SDL to
# find; the rest of /dev stays as it is.  Usage: pad_namespace.sh DIR PROGRAM ARGS
# (DIR: an empty scratch folder for the overlay's own files).
set -eu
dir=$1
shift
mount -t tmpfs pad "$dir"
mkdir "$dir/upper" "$dir/work" "$dir/upper/input" "$dir/shm"
# /dev/shm is a mount of its own, which an overlay on /dev would hide.
mount --bind /dev/shm "$dir/shm"
mount -t overlay pad -o "lowerdir=/dev,upperdir=$dir/upper,workdir=$dir/work" /dev
mount --move "$dir/shm" /dev/shm
# Empty even on a machine with input devices of its own.
mount -t tmpfs pad /dev/input
exec "$@"
