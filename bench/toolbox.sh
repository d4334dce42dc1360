#!/usr/bin/env bash
# The toolbox through the real page: images to document of 500 camera pictures (4032 x 3024 JPEG)
# at 3 x 2, quality 80, resolution 50 % (TOOLBOX_BENCH_PICTURES to change), and the merge of two
# 1,000-page documents (TOOLBOX_BENCH_PAGES), timed, with the web process's peak memory.
#   bench/toolbox.sh    uses the build in $VELLICOR_BUILD_DIR (default build/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VELLICOR_BINARY_DIR="${VELLICOR_BUILD_DIR:-$ROOT/build}"
[ -x "$VELLICOR_BINARY_DIR/vellicor" ] || { echo "toolbox: $VELLICOR_BINARY_DIR/vellicor is not built" >&2; exit 1; }
dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' node "$ROOT/bench/toolbox/toolbox.mjs" 2> >(grep -v dbus-daemon >&2)
