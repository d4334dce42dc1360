#!/usr/bin/env bash
# Time from process start to the page's app_ready call, beside a bare GTK
# window with a WebKit web view loading about:blank, both under the same Xvfb
# in a private D-Bus session with fresh data directories. Rounds alternate
# which of the two starts first (APP_READY_ROUNDS, default 7; the first round
# finds both cold); prints every round, the medians and the median of the
# rounds' ratios against the goal (the application at most 1.15x the bare
# window).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VELLICOR_BUILD_DIR:-$ROOT/build}"
PROBE="$BUILD/bench/app_ready/app_ready_probe"
BARE="$BUILD/bench/app_ready/bare_webview_probe"
for p in "$PROBE" "$BARE"; do [ -x "$p" ] || { echo "app_ready: $p is not built" >&2; exit 1; }; done
ROUNDS="${APP_READY_ROUNDS:-7}"
SANDBOX="$(mktemp -d)"
trap 'rm -rf "$SANDBOX"' EXIT
mkdir -p "$SANDBOX/home" && mkdir -m 700 "$SANDBOX/runtime"
export HOME="$SANDBOX/home" XDG_DATA_HOME="$SANDBOX/data" XDG_CACHE_HOME="$SANDBOX/cache"
export XDG_CONFIG_HOME="$SANDBOX/config" XDG_RUNTIME_DIR="$SANDBOX/runtime" NO_AT_BRIDGE=1
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' bash -c '
  app="$1" bare="$2" rounds="$3" sandbox="$4"
  # The milliseconds one probe prints, with fresh data directories each time.
  one() {
    rm -rf "$sandbox/data" "$sandbox/cache" "$sandbox/config"
    local line
    line="$("$1" 2>/dev/null | grep "process start to" || true)"
    [ -n "$line" ] || { echo "$1 did not finish" >&2; exit 1; }
    line="${line##*: }"
    echo "${line% ms}"
  }
  apps=() bares=() ratios=()
  for i in $(seq "$rounds"); do
    if [ $((i % 2)) -eq 1 ]; then a="$(one "$app")"; b="$(one "$bare")"; else b="$(one "$bare")"; a="$(one "$app")"; fi
    apps+=("$a") bares+=("$b")
    r="$(awk -v a="$a" -v b="$b" "BEGIN { printf \"%.3f\", a / b }")"
    ratios+=("$r")
    echo "round $i: app_ready $a ms, bare window $b ms, ratio $r"
  done
  median() { printf "%s\n" "$@" | sort -g | awk "{ v[NR] = \$1 } END { print v[int((NR + 1) / 2)] }"; }
  ma="$(median "${apps[@]}")" mb="$(median "${bares[@]}")" mr="$(median "${ratios[@]}")"
  echo "median process start to app_ready: $ma ms"
  echo "median process start to a bare WebKit window with about:blank loaded: $mb ms"
  awk -v r="$mr" -v d="$((ma - mb))" "BEGIN { printf \"median ratio of the rounds: %.2fx (+%d ms); goal at most 1.15x (1.24-1.27x measured earlier): %s\n\", r, d, (r <= 1.15 ? \"met\" : \"NOT met\") }"
' _ "$PROBE" "$BARE" "$ROUNDS" "$SANDBOX" 2> >(grep -v dbus-daemon >&2)
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
