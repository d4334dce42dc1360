#!/usr/bin/env bash
# Loopback throughput of the media server against nginx (sendfile on) for one
# 1 GiB file fetched with curl, in rounds that alternate which one goes first;
# prints the best, median and worst speed of each, the ratio of every round and
# the verdict from the median of those ratios (goal: the media server reaches
# at least 95% of nginx; an earlier measurement found 75%). A download that
# does not bring the whole file ends the benchmark: both must do the same work.
#   bench/media.sh    uses the build in $VELLICOR_BUILD_DIR (default build/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VELLICOR_BUILD_DIR:-$ROOT/build}"
SERVE="$BUILD/bench/media/media_serve"
ROUNDS="${MEDIA_BENCH_ROUNDS:-7}"
LOAD_BEFORE="$(cut -d' ' -f1-3 /proc/loadavg)"
if [ ! -x "$SERVE" ]; then cmake --build "$BUILD" --target media_serve >/dev/null; fi
NGINX="$(command -v nginx || echo /usr/sbin/nginx)"

WORK="$(mktemp -d)"
chmod 755 "$WORK"
NGINX_PID=""
SERVE_PID=""
cleanup() {
  [ -n "$NGINX_PID" ] && kill "$NGINX_PID" 2>/dev/null && wait "$NGINX_PID" 2>/dev/null || true
  [ -n "$SERVE_PID" ] && kill "$SERVE_PID" 2>/dev/null && wait "$SERVE_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

mkdir -p "$WORK/files" "$WORK/log" "$WORK/nginx"
FILE="$WORK/files/big.bin"
head -c $((1024 * 1024 * 1024)) /dev/urandom > "$FILE"
cat "$FILE" > /dev/null

# nginx: one process in the foreground as the current user, own config.
PORT="$("$SERVE" --free-port)"
cat > "$WORK/nginx/nginx.conf" <<CONF
daemon off;
master_process off;
worker_processes 1;
pid $WORK/nginx/nginx.pid;
error_log $WORK/nginx/error.log;
events { worker_connections 64; }
http {
  sendfile on;
  tcp_nopush on;
  access_log off;
  default_type application/octet-stream;
  client_body_temp_path $WORK/nginx/body;
  proxy_temp_path $WORK/nginx/proxy;
  fastcgi_temp_path $WORK/nginx/fastcgi;
  uwsgi_temp_path $WORK/nginx/uwsgi;
  scgi_temp_path $WORK/nginx/scgi;
  server {
    listen 127.0.0.1:$PORT;
    root $WORK/files;
  }
}
CONF
"$NGINX" -p "$WORK/nginx" -c "$WORK/nginx/nginx.conf" -e "$WORK/nginx/error.log" &
NGINX_PID=$!
NGINX_URL="http://127.0.0.1:$PORT/big.bin"

"$SERVE" "$WORK/log" > "$WORK/serve.out" &
SERVE_PID=$!
for _ in $(seq 100); do
  if [ -s "$WORK/serve.out" ] && curl -s -o /dev/null "$NGINX_URL" -r 0-0; then break; fi
  sleep 0.1
done
MEDIA_URL="$(head -n1 "$WORK/serve.out")/stream?path=$FILE"

# Bytes per second and bytes received of one whole download: "SPEED SIZE".
fetch() { curl -s -f -o /dev/null -w '%{speed_download} %{size_download}' "$1"; }

# CPU time a process has used, in clock ticks (user and system).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# One download of one contender: appends its speed to the named list, adds
# the server's CPU ticks to its total, and checks that the whole file came.
SIZE="$(stat -c %s "$FILE")"
nginx_speeds=()
media_speeds=()
nginx_ticks=0
media_ticks=0
round_ratios=()
one() {
  local who="$1" url pid before got speed size
  if [ "$who" = nginx ]; then url="$NGINX_URL" pid="$NGINX_PID"; else url="$MEDIA_URL" pid="$SERVE_PID"; fi
  before="$(ticks "$pid")"
  got="$(fetch "$url")"
  speed="${got% *}" size="${got#* }"
  if [ "$size" != "$SIZE" ]; then
    echo "$who sent $size bytes instead of $SIZE: the two did not do the same work" >&2
    exit 1
  fi
  if [ "$who" = nginx ]; then
    nginx_speeds+=("$speed") nginx_ticks=$((nginx_ticks + $(ticks "$pid") - before))
  else
    media_speeds+=("$speed") media_ticks=$((media_ticks + $(ticks "$pid") - before))
  fi
}
# Rounds in turns: odd rounds fetch from nginx first, even rounds from the
# media server first, so that neither always finds the warmer machine. Each
# round gives one ratio of the two speeds; the verdict is their median.
for round in $(seq "$ROUNDS"); do
  if [ $((round % 2)) -eq 1 ]; then one nginx; one media; else one media; one nginx; fi
  round_ratios+=("$(awk -v m="${media_speeds[-1]}" -v n="${nginx_speeds[-1]}" 'BEGIN { printf "%.4f", (n > 0) ? m / n : 0 }')")
done

# "best median worst" of a list of numbers.
summary() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[NR], v[int((NR + 1) / 2)], v[1] }'; }

echo "load average before and after: $LOAD_BEFORE / $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v n="$(summary "${nginx_speeds[@]}")" -v m="$(summary "${media_speeds[@]}")" \
  -v r="$(summary "${round_ratios[@]}")" -v rounds="$ROUNDS" -v all="${round_ratios[*]}" \
  -v nt="$nginx_ticks" -v mt="$media_ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN {
  split(n, ns, " "); split(m, ms, " "); split(r, rs, " ")
  printf "1 GiB over loopback with curl, %d rounds taken in turns, every download whole (MiB/s: best, median, worst)\n", rounds
  printf "nginx (sendfile on): %8.1f %8.1f %8.1f\n", ns[1] / 1048576, ns[2] / 1048576, ns[3] / 1048576
  printf "media server:        %8.1f %8.1f %8.1f\n", ms[1] / 1048576, ms[2] / 1048576, ms[3] / 1048576
  printf "server CPU time per GiB: nginx %.2f s, media server %.2f s\n", nt / hz / rounds, mt / hz / rounds
  printf "media server / nginx in each round: %s\n", all
  printf "median of the rounds: %.1f%% (best %.1f%%, worst %.1f%%); goal >= 95%% (75%% measured earlier): %s\n",
    100 * rs[2], 100 * rs[1], 100 * rs[3], (100 * rs[2] >= 95 ? "met" : "NOT met")
}'
