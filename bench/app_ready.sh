#!/usr/bin/env bash
# Time from process start to the page's app_ready call, under Xvfb in a
# private D-Bus session, with fresh data directories; five runs (the first
# one cold), then the median.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VELLICOR_BUILD_DIR:-$ROOT/build}"
PROBE="$BUILD/bench/app_ready/app_ready_probe"
[ -x "$PROBE" ] || { echo "app_ready: $PROBE is not built" >&2; exit 1; }
SANDBOX="$(mktemp -d)"
trap 'rm -rf "$SANDBOX"' EXIT
mkdir -p "$SANDBOX/home" && mkdir -m 700 "$SANDBOX/runtime"
export HOME="$SANDBOX/home" XDG_DATA_HOME="$SANDBOX/data" XDG_CACHE_HOME="$SANDBOX/cache"
export XDG_CONFIG_HOME="$SANDBOX/config" XDG_RUNTIME_DIR="$SANDBOX/runtime" NO_AT_BRIDGE=1
dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' bash -c '
  times=()
  for i in 1 2 3 4 5; do
    line="$("$0" 2>/dev/null | grep "app_ready:" || true)"
    [ -n "$line" ] || { echo "run $i: the page did not call app_ready" >&2; exit 1; }
    echo "run $i: $line"
    times+=("${line##*: }")
  done
  printf "%s\n" "${times[@]}" | sed "s/ ms//" | sort -n | sed -n 3p | sed "s/^/median process start to app_ready: /; s/$/ ms/"
' "$PROBE" 2> >(grep -v dbus-daemon >&2)
