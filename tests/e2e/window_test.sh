#!/usr/bin/env bash
# The demo in a real window: an X server (Xvfb) on a free display number, outpost drawing into a
# window there with SDL's renderer, and the screenshot it saves at frame 60 must show the map
# (mostly the map's greens), not a black or empty picture.
set -euo pipefail
outpost=$1 pack=$2 demo=$3 parent=$4
mkdir -p "$parent"
work=$(mktemp -d "$parent/run.XXXXXX")
fail() { echo "FAIL: $*"; exit 1; }

display=""
for n in $(seq 90 250); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || fail "no free display number"
Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.txt" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.txt")"
  sleep 0.05
done
[ -e "/tmp/.X11-unix/X$display" ] || fail "Xvfb did not open display :$display"

"$pack" build --source "$demo/content" --version 1 --package "$work/package" --server "$work/server" >/dev/null
# The display's own libraries (D-Bus, the GL driver SDL loads) keep memory for the whole
# process, which the leak checker cannot tell from a leak: it is off for this run; and the GL
# driver's threads are not ThreadSanitizer's to judge (display.tsan.supp).
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" TSAN_OPTIONS="${TSAN_OPTIONS:-}:suppressions=$(dirname "$0")/display.tsan.supp" \
  DISPLAY=":$display" "$outpost" --fixed-dt 0.02 --screenshot "$work/frame.png" --screenshot-frame 60 \
  --package "$work/package" --data "$work/data" >"$work/out.txt" 2>&1 || fail "outpost exited with $? ($work/out.txt)"
grep -q "window open" "$work/out.txt" || fail "no window: $(head -5 "$work/out.txt")"
grep -q "screenshot of frame 60 saved" "$work/data/log.txt" || fail "no screenshot was taken"

python3 - "$work/frame.png" <<'PY' || fail "the screenshot is not the map"
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
pos, idat = 8, b''
while pos < len(data):
    n = struct.unpack('>I', data[pos:pos + 4])[0]
    kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
    pos += 12 + n
    if kind == b'IHDR':
        w, h, depth, colour = struct.unpack('>IIBB', body[:10])
    elif kind == b'IDAT':
        idat += body
assert (w, h, depth) == (1280, 720, 8), (w, h, depth)
step = {2: 3, 6: 4}[colour]
raw = zlib.decompress(idat)
stride = w * step
rows, prev, at = [], bytearray(stride), 0
for _ in range(h):
    f, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
    at += 1 + stride
    for i in range(stride):
        a = line[i - step] if i >= step else 0
        b, c = prev[i], prev[i - step] if i >= step else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
green = sum(1 for row in rows[::8] for x in range(0, w, 8)
            if row[x * step + 1] > 80 and row[x * step + 1] > row[x * step] + 20 and row[x * step + 1] > row[x * step + 2] + 20)
total = len(rows[::8]) * len(range(0, w, 8))
print(f'{green} of {total} sampled pixels are the map\'s green')
assert green > total * 0.3, 'too little of the map'
PY
rm -rf "$work"
echo "e2e window: 1 passed, 0 failed"
