#!/usr/bin/env bash
# The classify tab with 5,000 generated shots (open to first painted grid, filter keystroke to
# updated grid) and the viewer window (request to first drawn picture) in the real application.
#   bench/shotviews.sh    uses the build in $VELLICOR_BUILD_DIR (default build/);
#                         SHOTVIEWS_SHOTS and SHOTVIEWS_RUNS change the size and the repeats.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VELLICOR_BINARY_DIR="${VELLICOR_BUILD_DIR:-$ROOT/build}"
[ -x "$VELLICOR_BINARY_DIR/vellicor" ] || { echo "shotviews: $VELLICOR_BINARY_DIR/vellicor is not built" >&2; exit 1; }
dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' node "$ROOT/bench/shotviews/shotviews.mjs" 2> >(grep -v dbus-daemon >&2)
