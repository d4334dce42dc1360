#!/usr/bin/env bash
# Loopback throughput of the media server against nginx (sendfile on) for one
# 1 GiB file fetched with curl; prints both figures and their ratio (target:
# the media server reaches at least 70% of nginx).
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

best_nginx=0
best_media=0
for _ in $(seq "$ROUNDS"); do
  n="$(speed "$NGINX_URL")"
  m="$(speed "$MEDIA_URL")"
  best_nginx="$(awk -v a="$best_nginx" -v b="$n" 'BEGIN { print (b > a ? b : a) }')"
  best_media="$(awk -v a="$best_media" -v b="$m" 'BEGIN { print (b > a ? b : a) }')"
done

awk -v n="$best_nginx" -v m="$best_media" -v rounds="$ROUNDS" 'BEGIN {
  printf "1 GiB over loopback with curl, best of %d\n", rounds
  printf "nginx (sendfile on): %8.1f MiB/s\n", n / 1048576
  printf "media server:        %8.1f MiB/s\n", m / 1048576
  ratio = (n > 0) ? 100 * m / n : 0
  printf "ratio: %.1f%% (target >= 70%%): %s\n", ratio, (ratio >= 70 ? "met" : "NOT met")
}'
