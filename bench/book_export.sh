#!/usr/bin/env bash
# The visual DOCX and PDF export of books of about 75, 150 and 300 pages through the real page:
# time, the page's peak memory and the cost per page at each size (BOOK_EXPORT_SHOTS=310,1240 to change).
#   bench/book_export.sh    uses the build in $VELLICOR_BUILD_DIR (default build/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VELLICOR_BINARY_DIR="${VELLICOR_BUILD_DIR:-$ROOT/build}"
[ -x "$VELLICOR_BINARY_DIR/vellicor" ] || { echo "book_export: $VELLICOR_BINARY_DIR/vellicor is not built" >&2; exit 1; }
dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' node "$ROOT/bench/book/export.mjs" 2> >(grep -v dbus-daemon >&2)
