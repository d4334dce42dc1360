#!/usr/bin/env bash
# The player's capture and opening in the real page on a 1080p H.264 clip: from the capture key to
# the shot_upsert reply (median and worst of PLAYER_BENCH_CAPTURES captures, default 20, and the first after start) by the
# canvas path and by the ffmpeg path, and the time to the first frame after opening the clip.
#   bench/player_capture.sh    uses the build in $VELLICOR_BUILD_DIR (default build/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VELLICOR_BINARY_DIR="${VELLICOR_BUILD_DIR:-$ROOT/build}"
[ -x "$VELLICOR_BINARY_DIR/vellicor" ] || { echo "player_capture: $VELLICOR_BINARY_DIR/vellicor is not built" >&2; exit 1; }
dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' node "$ROOT/bench/player/capture.mjs" 2> >(grep -v dbus-daemon >&2)
