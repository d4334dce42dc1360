#!/usr/bin/env bash
# The visual DOCX and PDF export of a book of about 300 pages through the real page: time and
# the page's peak memory (BOOK_EXPORT_SHOTS to change the size).
#   bench/book_export.sh    uses the build in $VELLICOR_BUILD_DIR (default build/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VELLICOR_BINARY_DIR="${VELLICOR_BUILD_DIR:-$ROOT/build}"
[ -x "$VELLICOR_BINARY_DIR/vellicor" ] || { echo "book_export: $VELLICOR_BINARY_DIR/vellicor is not built" >&2; exit 1; }
dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' node "$ROOT/bench/book/export.mjs" 2> >(grep -v dbus-daemon >&2)
