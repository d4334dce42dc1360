#!/usr/bin/env bash
# The visual book editor of the document output tab with a book of 1,000 shots (about 300 pages)
# in the real application: opening the tab to the first painted page, and an inspector change
# (grid columns, margin) to the pages laid out again and the visible ones painted.
#   bench/book_editor.sh    uses the build in $VELLICOR_BUILD_DIR (default build/);
#                           BOOK_EDITOR_SHOTS and BOOK_EDITOR_RUNS change the size and the repeats.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VELLICOR_BINARY_DIR="${VELLICOR_BUILD_DIR:-$ROOT/build}"
[ -x "$VELLICOR_BINARY_DIR/vellicor" ] || { echo "book_editor: $VELLICOR_BINARY_DIR/vellicor is not built" >&2; exit 1; }
dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' node "$ROOT/bench/book/editor.mjs" 2> >(grep -v dbus-daemon >&2)
