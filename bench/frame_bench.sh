#!/usr/bin/env bash
# Frame-cost benchmark: the logo transition (15000 particles) and the main menu
# at 800 x 600 and 1024 x 768, beside the empty-frame rate of the same machine
# (a clear and a swap). Runs the real game under the fixed-step clock, so every
# run draws the same frames; prints figures and never fails on them.
#
#   bench/frame_bench.sh [BUILD_FOLDER]     (default: build; run ./test or ./play first)
#
# Starts Xvfb itself when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
GAME=$(realpath "$BUILD/game")

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
export LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=none

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A private game folder: binary, settings and saves copied, the rest linked.
for entry in "$GAME"/*; do
  name=$(basename "$entry")
  case "$name" in
    halvora | settings.ini | SAVE) cp -r "$entry" "$work/" ;;
    *) ln -s "$entry" "$work/$name" ;;
  esac
done
printf '5 key press 13\n' > "$work/enter.txt"

# run RESOLUTION_INDEX FRAMES [game options...] -> timing file in $work/t.txt
run() {
  local index=$1 frames=$2
  shift 2
  sed -i "12s/.*/$index\r/" "$work/settings.ini"  # line 12 holds the resolution index
  (cd "$work" && timeout -k 5 900 ./halvora --windowed --skip-config --no-modal --fixed-step 10 \
    --seed 1 --frames "$frames" --timing "$work/t.txt" "$@" > /dev/null 2>&1)
}

# summarise LABEL MENU_STATE FIRST_FRAME: mean cost of the frames in that state
# from FIRST_FRAME on, and the heap allocations made in them (counted through
# operator new; the software renderer's shader compiler allocates the first
# time a new drawing state is used, so a few frames show one-off counts).
summarise() {
  awk -v label="$1" -v state="$2" -v first="$3" '
    !/^#/ && $2 == state && $1 >= first { n++; us += $4; allocs += $5; if ($5 > 0) allocFrames++ }
    END {
      if (n == 0) { printf "%-34s no frames\n", label; exit }
      ms = us / n / 1000
      printf "%-34s %7.2f ms/frame %8.1f frames/s  %d frames, %d allocating (%d allocations)\n",
             label, ms, 1000 / ms, n, allocFrames, allocs
    }' "$work/t.txt"
}

for index in 0 1; do
  size=$([ "$index" = 0 ] && echo "800x600" || echo "1024x768")
  echo "== $size"
  run "$index" 300 --empty
  summarise "empty frame (clear + swap)" 255 20
  run "$index" 700
  summarise "logo transition, 15000 particles" 255 20
  run "$index" 400 --input "$work/enter.txt"
  summarise "main menu" 1 50
done
