#!/usr/bin/env bash
# Picture-table DOCX through the real page and the media server: 500 pictures of 1920 x 1080
# (DOCX_BENCH_PICTURES to change), timed, with the page's peak memory.
#   bench/docx_stream.sh    uses the build in $VELLICOR_BUILD_DIR (default build/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VELLICOR_BINARY_DIR="${VELLICOR_BUILD_DIR:-$ROOT/build}"
[ -x "$VELLICOR_BINARY_DIR/vellicor" ] || { echo "docx_stream: $VELLICOR_BINARY_DIR/vellicor is not built" >&2; exit 1; }
dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' node "$ROOT/bench/docx/docx_stream.mjs" 2> >(grep -v dbus-daemon >&2)
