#!/usr/bin/env bash
# The document pictures' preparation (1920x1080 PNGs made JPEG four at a time, by the core from
# their files or by the page's worker pool) through the real page, kept at their size and bounded
# to 640 pixels: pictures per second and the web process's memory at 125 to 1,000 pictures
# (PICTURES_BENCH_COUNTS, PICTURES_BENCH_WIDTHS to change), each goal beside its figure.
#   bench/pictures.sh    uses the build in $VELLICOR_BUILD_DIR (default build/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VELLICOR_BINARY_DIR="${VELLICOR_BUILD_DIR:-$ROOT/build}"
[ -x "$VELLICOR_BINARY_DIR/vellicor" ] || { echo "pictures: $VELLICOR_BINARY_DIR/vellicor is not built" >&2; exit 1; }
dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' node "$ROOT/bench/pictures/pictures.mjs" 2> >(grep -v dbus-daemon >&2)
