#!/bin/sh
# Load on loopback for the LAN book server: wrk against the library page and against a 50 MB
# file, with the server's peak memory (VmHWM) after each run. The timeout is long because 50
# downloads of 50 MB share the loopback and take seconds each.
# The page latency while slow clients stall the server is measured by bench/wifi_stall.py.
# usage: bench/wifi_load.sh [BUILD_DIR] [CONNECTIONS] [SECONDS]
set -eu

build=${1:-build}
connections=${2:-50}
seconds=${3:-10}
cli="$build/src/quirn-cli"
command -v wrk >/dev/null || { echo "wrk is missing (apt-get install wrk)" >&2; exit 1; }
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }

folder=$(mktemp -d)
out="$folder.out"
trap 'kill -TERM "$server" 2>/dev/null || true; rm -rf "$folder" "$out"' EXIT

head -c 52428800 /dev/urandom > "$folder/big.pdf"
i=1
while [ $i -le 30 ]; do
    printf '第%s章\n' $i > "$folder/书名$i.txt"
    i=$((i + 1))
done

QUIRN_INI="$folder/none.ini" "$cli" serve "$folder" --port 0 --bind 127.0.0.1 > "$out" &
server=$!
while ! grep -q ':[0-9]*$' "$out" 2>/dev/null; do sleep 0.1; done
port=$(head -n 1 "$out" | sed 's/.*://')

peak() { grep VmHWM "/proc/$server/status" | tr -s ' \t' ' '; }
echo "server pid $server, port $port, after start: $(peak)"
for path in / /big.pdf; do
    echo "== wrk -t2 -c$connections -d${seconds}s --timeout 30s http://127.0.0.1:$port$path"
    wrk -t2 -c"$connections" -d"${seconds}s" --timeout 30s "http://127.0.0.1:$port$path"
    echo "server after $path: $(peak)"
done

kill -TERM "$server"
wait "$server" && echo "server stopped cleanly" || echo "server exit status $?"
