#!/usr/bin/env bash
# Loopback throughput of the media server against nginx (sendfile on) for one
# 1 GiB file fetched with curl; prints the best, median and worst speed of
# each and their ratios (target: the media server reaches at least 95% of
# nginx in the same run; an earlier measurement found 75%).
#   bench/media.sh    uses the build in $VELLICOR_BUILD_DIR (default build/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VELLICOR_BUILD_DIR:-$ROOT/build}"
SERVE="$BUILD/bench/media/media_serve"
ROUNDS="${MEDIA_BENCH_ROUNDS:-5}"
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

# Bytes per second of one whole download.
speed() { curl -s -f -o /dev/null -w '%{speed_download}' "$1"; }

# CPU time a process has used, in clock ticks (user and system).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

nginx_speeds=()
media_speeds=()
nginx_ticks=0
media_ticks=0
for _ in $(seq "$ROUNDS"); do
  before="$(ticks "$NGINX_PID")"
  nginx_speeds+=("$(speed "$NGINX_URL")")
  nginx_ticks=$((nginx_ticks + $(ticks "$NGINX_PID") - before))
  before="$(ticks "$SERVE_PID")"
  media_speeds+=("$(speed "$MEDIA_URL")")
  media_ticks=$((media_ticks + $(ticks "$SERVE_PID") - before))
done

# "best median worst" of a list of speeds.
summary() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[NR], v[int((NR + 1) / 2)], v[1] }'; }

awk -v n="$(summary "${nginx_speeds[@]}")" -v m="$(summary "${media_speeds[@]}")" -v rounds="$ROUNDS" \
  -v nt="$nginx_ticks" -v mt="$media_ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN {
  split(n, ns, " "); split(m, ms, " ")
  printf "1 GiB over loopback with curl, %d rounds taken in turns (MiB/s: best, median, worst)\n", rounds
  printf "nginx (sendfile on): %8.1f %8.1f %8.1f\n", ns[1] / 1048576, ns[2] / 1048576, ns[3] / 1048576
  printf "media server:        %8.1f %8.1f %8.1f\n", ms[1] / 1048576, ms[2] / 1048576, ms[3] / 1048576
  printf "server CPU time per GiB: nginx %.2f s, media server %.2f s\n", nt / hz / rounds, mt / hz / rounds
  best = (ns[1] > 0) ? 100 * ms[1] / ns[1] : 0
  median = (ns[2] > 0) ? 100 * ms[2] / ns[2] : 0
  printf "ratio of the best: %.1f%%, of the medians: %.1f%% (target >= 95%%; 75%% measured earlier): %s\n", best, median,
    (best >= 95 ? "met" : "NOT met")
}'
