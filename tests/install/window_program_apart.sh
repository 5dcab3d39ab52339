#!/usr/bin/env bash
# The headless program loads none of the window's libraries, runs its commands without the
# window program, and opens the window only through the window program in its own folder,
# with the arguments it was given.
set -euo pipefail
velorin=$1
source_dir=$2
folder=$(mktemp -d "${TMPDIR:-/tmp}/velorin-apart-XXXXXX")
trap 'rm -rf "$folder"' EXIT

loaded=$(ldd "$velorin")
for library in libSDL2 libGL libOpenGL libX11 libxcb libwayland libpulse libasound libnotify \
               libglib libespeak; do
  if grep -q "$library" <<<"$loaded"; then
    echo "velorin loads $library, a library of the window:"
    echo "$loaded"
    exit 1
  fi
done

cp "$velorin" "$folder/velorin"
mkdir "$folder/elsewhere"
# A window program found through PATH must never be the one that runs.
printf '#!/bin/sh\necho "the window program of PATH ran"\n' >"$folder/elsewhere/velorin-window"
chmod +x "$folder/elsewhere/velorin-window"
export PATH="$folder/elsewhere:$PATH"

checked=$("$folder/velorin" check "$source_dir/content")
[[ $checked == ok:* ]] || { echo "check without the window program said: $checked"; exit 1; }

if missing=$("$folder/velorin" --windowed 800x600 2>&1); then
  echo "the window opened without its program: $missing"
  exit 1
fi
grep -q "cannot start $folder/velorin-window" <<<"$missing" ||
  { echo "without its window program velorin said: $missing"; exit 1; }

printf '#!/bin/sh\necho "window:$*"\n' >"$folder/velorin-window"
chmod +x "$folder/velorin-window"
opened=$("$folder/velorin" --windowed 800x600 --data-dir "$folder/data")
[[ $opened == "window:--windowed 800x600 --data-dir $folder/data" ]] ||
  { echo "the window program was handed: $opened"; exit 1; }

# Bad window options are refused before any window program starts.
if refused=$("$folder/velorin" --windowed 10x10 2>&1); then
  echo "a bad window size opened the window: $refused"
  exit 1
fi
grep -q "window size" <<<"$refused" || { echo "a bad window size said: $refused"; exit 1; }
