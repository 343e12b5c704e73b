#!/usr/bin/env bash
# The demo package built by outpost-pack runs headless under outpost against outpost-server,
# drives its scripts through a whole game-server session and quits by itself; with a Java VM
# its platform requests reach the stand-in activity; a package without settings stops start-up
# with one clear line.
set -euo pipefail
outpost=$1 pack=$2 demo=$3 parent=$4 activity_jar=$5 server=$6
mkdir -p "$parent"
work=$(mktemp -d "$parent/run.XXXXXX")  # one folder per run: runs may overlap
fail() { echo "FAIL: $*"; exit 1; }

# The package at version 1 and, for the update, a server folder at version 2 with demo/update
# laid over the content, served by outpost-pack serve as ./run demo does.
"$pack" build --source "$demo/content" --version 1 --package "$work/package" >/dev/null
cp -r "$demo/content" "$work/content-2"
cp -r "$demo/update/." "$work/content-2/"
"$pack" build --source "$work/content-2" --version 2 --settings "$work/package/settings.json" --server "$work/server" >/dev/null
"$pack" verify --server "$work/server" >/dev/null || fail "the demo's server folder does not verify"

# The troops' pictures on a real web server (Debian's nginx) on a free port. Run as root, nginx
# would serve as "nobody", who cannot enter a checkout inside a private folder (mktemp -d).
nginx_conf="$work/nginx.conf"
nginx_user=""
[ "$(id -u)" = 0 ] && nginx_user="user root;"
for _ in 1 2 3 4 5; do
  picture_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  cat >"$nginx_conf" <<CONF
$nginx_user
worker_processes 1;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 64; }
http {
  access_log $work/nginx-access.log;
  client_body_temp_path $work/nginx-body;
  proxy_temp_path $work/nginx-proxy;
  fastcgi_temp_path $work/nginx-fastcgi;
  uwsgi_temp_path $work/nginx-uwsgi;
  scgi_temp_path $work/nginx-scgi;
  types { image/png png; }
  server { listen 127.0.0.1:$picture_port; root $demo/pictures; }
}
CONF
  /usr/sbin/nginx -p "$work" -e "$work/nginx-error.log" -c "$nginx_conf" -g "daemon off;" >"$work/nginx.txt" 2>&1 &
  nginx=$!
  # The port may have gone to another program meanwhile, which would answer too: nginx writes
  # its pid file only once it holds its port.
  for _ in $(seq 100); do
    [ -s "$work/nginx.pid" ] && kill -0 "$nginx" 2>/dev/null && (exec 3<>"/dev/tcp/127.0.0.1/$picture_port") 2>/dev/null && break 2
    kill -0 "$nginx" 2>/dev/null || break
    sleep 0.05
  done
  kill "$nginx" 2>/dev/null || true
  nginx=""
done
[ -n "${nginx:-}" ] || fail "nginx did not start: $(cat "$work/nginx-error.log" 2>/dev/null)"

# The game server on a free loop-back port, pushing often so the demo's two pushes come soon, and
# the web server of the demo's login and files; both stop with the test.
: >"$work/game-server.txt"
"$server" --settings "$work/package/settings.json" --port 0 --push 0.1 --exit-after 300 >"$work/game-server.txt" 2>&1 &
server_pid=$!
"$pack" serve --root "$work/server" --port 0 --exit-after 300 >"$work/serve.txt" 2>&1 &
serve_pid=$!
trap 'kill "$server_pid" "$serve_pid" 2>/dev/null || true; kill -QUIT "$nginx" 2>/dev/null || true' EXIT
port="" update_port=""
for _ in $(seq 200); do
  port=$(sed -n 's/^outpost-server listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$work/game-server.txt")
  update_port=$(sed -n 's/^outpost-pack serve listening on .*:\([0-9]*\)$/\1/p' "$work/serve.txt")
  [ -n "$port" ] && [ -n "$update_port" ] && break
  sleep 0.05
done
[ -n "$port" ] || fail "outpost-server did not start: $(cat "$work/game-server.txt")"
[ -n "$update_port" ] || fail "outpost-pack serve did not start: $(cat "$work/serve.txt")"
export OUTPOST_GAME_SERVER="127.0.0.1:$port"
web="127.0.0.1:$update_port"

# Frames at their real pace: the update's time-outs count real seconds. (The later runs, without
# the update, are not paced: the session's real time takes many frames then.)
frames_limit=5000000
OUTPOST_UPDATE_URL="http://127.0.0.1:$update_port" OUTPOST_WEB_SERVER="http://$web" \
  OUTPOST_PICTURE_SERVER="http://127.0.0.1:$picture_port" \
  "$outpost" --headless --frames $frames_limit --package "$work/package" \
  --data "$work/data" >"$work/out.txt" 2>&1 || fail "outpost exited with $? (output in $work/out.txt)"
log="$work/data/log.txt"
grep -q "first launch." "$log" || fail "no first launch"
grep -q "demo: update [0-9]*/[0-9]* files" "$log" || fail "no progress of the update"
grep -q "demo: update done ([0-9]* files), now Outpost demo, updated" "$log" || fail "the update did not bring the new configuration"
[ -f "$log" ] || fail "no log.txt"
grep -q "demo: interface with 200 troops, pictures from http://127.0.0.1:$picture_port" "$log" || fail "the interface was not made"
grep -q "EVENT_ANSYC_IMAGE_LOADED http://127.0.0.1:$picture_port/troop0.png false" "$log" || fail "no picture was downloaded"
grep -q "EVENT_ANSYC_IMAGE_LOADED http://127.0.0.1:$picture_port/troop0.png true" "$log" || fail "no picture came from the cache"
grep -q "demo: route of troop 007: [0-9]* steps" "$log" || fail "the clicked row's route did not come back"
grep -q "demo: start" "$log" || fail "the main script did not start"
grep -q "demo: terrain 512x128, panel [0-9]* bytes, 3 unit kinds" "$log" || fail "the demo's assets did not load"
grep -q "frames, quitting" "$log" || fail "the demo did not quit by itself"
grep -q "demo: route of the army to (1,22): " "$log" || fail "the troops' routes were not logged"
frames=$(grep -o '[0-9]* frames, quitting' "$log" | cut -d' ' -f1)
[ "$frames" -lt $frames_limit ] || fail "the demo ran until --frames stopped it"

# The session with the server: each list of lines in the order given.
expect_in_order() {
  local at=0 line n
  for line in "$@"; do
    n=$(grep -n -F -- "$line" "$log" | cut -d: -f1 | awk -v at="$at" '$1 > at {print; exit}')
    [ -n "$n" ] || fail "no \"$line\" after line $at of the log"
    at=$n
  done
}
# The answers to what the login sends come in the order sent; the server's pushes come every
# 0.1 s from the login on, between them or after them, and the second one makes the demo ask
# to be kicked.
expect_in_order "demo net: state CryptOK (seen: ConnectOK, CryptOK)" \
  "demo net: logged in as player 1: welcome demo player" \
  "demo net: echo 1 came back: echo me, 42" \
  "demo net: chat from demo player (1): hello from the demo" \
  "demo net: kicked: demo over" \
  "demo net: state OffseLine (seen: ConnectOK, CryptOK, OffseLine)"
expect_in_order "demo net: logged in as player 1: welcome demo player" \
  "demo net: server tick " \
  "demo net: server tick " \
  "demo net: kicked: demo over"
grep -q "platform backend: desktop (no Java VM)" "$log" || fail "the desktop backend was not chosen"
grep -q "demo: platform '', battery -\?[0-9]*, start data ''" "$log" || fail "no platform answers on the desktop"
grep -q "demo: login answer unavailable" "$log" || fail "the desktop did not answer the login"
grep -q "demo web: logged in (errcode 0, welcome demo player), a token of 32 characters" "$log" \
  || fail "the web login did not come back"
grep -q "WebRequest POST http://$web/login: 200, " "$log" || fail "the login request was not logged"
grep -Eq "demo background: item [0-9]{18} decoded the file list off the main thread: [0-9]+ lines" "$log" \
  || fail "the background item did not decode the file list"
grep -q "BackgroundLoader finish work in:" "$log" || fail "the background item's time was not logged"
if grep -q '"login_str"' "$log"; then fail "an answer's text reached the log"; fi
# The demo is the example a game copies: its run is clean.
if grep -E '\]\[(Exception|Error|Warning)\]' "$log"; then fail "the demo's log has the lines above"; fi
head -c 200 "$log" | grep -q "\[Log\] outpost [0-9]" || fail "log.txt does not start with the program's version"
"$outpost" --version | grep -q "^outpost [0-9]" || fail "outpost --version: $("$outpost" --version)"

# A development build runs the same game from its plain script files (--scripts), and the
# README's first script with them.
if "$outpost" --version | grep -q "development build"; then
  "$outpost" --headless --fixed-dt 0.02 --frames 100000 --package "$work/package" --data "$work/dev" \
    --scripts "$demo/content" >"$work/out-dev.txt" 2>&1 || fail "outpost --scripts exited with $? (output in $work/out-dev.txt)"
  grep -q "scripts from the files below .*content (development mode)" "$work/out-dev.txt" || fail "--scripts was not used"
  grep -q "demo: route of the army to (1,22): " "$work/dev/log.txt" || fail "the demo did not run from its files"
  mkdir -p "$work/mygame/main/lua"
  cat >"$work/mygame/main/lua/main.lua" <<'LUA'
local hello = require 'main/lua/hello'
function start() print("started " .. engine.Application.version) end
function update() hello.tick() end
LUA
  cat >"$work/mygame/main/lua/hello.lua" <<'LUA'
local M = {}
local frames = 0
function M.tick()
  frames = frames + 1
  if frames % 60 == 0 then print("hello, frame " .. engine.Time.frameCount) end
end
return M
LUA
  "$outpost" --headless --fixed-dt 0.02 --frames 130 --package "$work/package" --data "$work/first" \
    --scripts "$work/mygame" --watch >"$work/out-first.txt" 2>&1 || fail "the first script exited with $?"
  grep -q "started [0-9]" "$work/first/log.txt" || fail "the first script did not start"
  grep -q "hello, frame 120" "$work/first/log.txt" || fail "the first script's update did not run"
fi

# With a Java VM on the stand-in activity's class path. The VM's own memory and threads are not
# the sanitizers' to judge (tests/support/JavaTestVm.cpp says why).
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" TSAN_OPTIONS="${TSAN_OPTIONS:-}:suppressions=$(dirname "$0")/jvm.tsan.supp" \
  "$outpost" --headless --fixed-dt 0.02 --frames $frames_limit --package "$work/package" --data "$work/java" \
  --java "$activity_jar" >"$work/out-java.txt" 2>&1 || fail "outpost --java exited with $? (output in $work/out-java.txt)"
grep -q "platform backend: Bridge_android (com.tarnvel.qk_7m.MainActivity on the Java VM)" "$work/java/log.txt" \
  || fail "the Java backend was not chosen"
grep -q "demo: platform '', battery 81, start data 'start=1'" "$work/java/log.txt" || fail "the activity did not answer"

# A second run keeps the first run's log as log2.txt, byte for byte, and starts a new log.txt.
cp "$log" "$work/first-log.txt"
"$outpost" --headless --fixed-dt 0.02 --frames $frames_limit --package "$work/package" --data "$work/data" >/dev/null 2>&1 \
  || fail "the second run exited with $?"
[ -f "$work/data/log2.txt" ] || fail "no log2.txt after the second run"
cmp -s "$work/first-log.txt" "$work/data/log2.txt" || fail "log2.txt is not the first run's log"
grep -q "demo: start" "$log" || fail "the second run wrote no log.txt of its own"

# Without settings.json: a clear line and exit code 3.
mkdir -p "$work/empty"
set +e
"$outpost" --headless --frames 5 --package "$work/empty" --data "$work/data2" >"$work/out2.txt" 2>&1
rc=$?
set -e
[ "$rc" -eq 3 ] || fail "a missing settings file gave exit code $rc"
grep -q "cannot start: no .*settings.json" "$work/out2.txt" || fail "no clear message: $(cat "$work/out2.txt")"
rm -rf "$work"
echo "e2e demo: 1 passed, 0 failed"
