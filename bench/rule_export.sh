#!/usr/bin/env bash
# The rule export of 100 and of 300 shots of 1920x1080 to DOCX and to PDF through the real page:
# time, pictures per second and the web process's peak memory (RULE_EXPORT_SHOTS="100 300" to
# change the sizes).
#   bench/rule_export.sh    uses the build in $VELLICOR_BUILD_DIR (default build/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VELLICOR_BINARY_DIR="${VELLICOR_BUILD_DIR:-$ROOT/build}"
[ -x "$VELLICOR_BINARY_DIR/vellicor" ] || { echo "rule_export: $VELLICOR_BINARY_DIR/vellicor is not built" >&2; exit 1; }
dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' node "$ROOT/bench/rule/export.mjs" 2> >(grep -v dbus-daemon >&2)
