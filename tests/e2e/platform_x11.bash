# Shared by the framework's end-to-end scripts (sourced, not a test itself): a private Xvfb, the demo program
# in a folder of its own with its data beside it, screenshots and pixel checks.
# Expects: B (the build folder) and T (a fresh temporary folder) set, and `set -euo pipefail`.

# What the GL driver keeps between runs (its shader cache) stays in T.
export XDG_CACHE_HOME="$T/cache"

fail() {
  echo "FAIL: $*" >&2
  echo "(screenshots and logs kept in $T)" >&2
  KEEP=1
  exit 1
}

require_tools() {
  local tool
  for tool in Xvfb xdotool import convert od; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
  done
}

# The demo finds its data beside its executable, so both go into T.
install_demo() {
  cp "$B/kf_platform_demo" "$T/kf_platform_demo"
  "$B/kf_platform_demo_data" "$T/data"
}

start_xvfb() {
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$T/display" 2>"$T/xvfb.log" &
  XVFB_PID=$!
  local tries=0
  until [ -s "$T/display" ]; do
    sleep 0.02
    tries=$((tries + 1))
    [ "$tries" -lt 500 ] || fail "Xvfb did not start: $(cat "$T/xvfb.log")"
  done
  export DISPLAY=":$(cat "$T/display")"
}

stop_all() {
  [ -n "${DEMO_PID:-}" ] && kill "$DEMO_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  [ "${KEEP:-0}" = 1 ] || rm -rf "$T"
}

source "$(dirname "${BASH_SOURCE[0]}")/wave_config.bash"

# A wave-writer configuration in $T/alsoft.conf: everything OpenAL Soft mixes goes into $T/$1.
demo_wave_config() { write_wave_config "$T/alsoft.conf" "$T/$1"; }

wait_for_window() {
  timeout 20 xdotool search --sync --name "Kelpfrazzle platform demo" >/dev/null ||
    fail "the demo's window did not appear"
}

shot() { import -window root "$T/$1.png"; }

# pixel SHOT X Y -> "r,g,b"
pixel() {
  convert "$T/$1.png" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" info:
}

# near "r,g,b" "r,g,b": equal within 3 per channel (blends round either way)
near() {
  local IFS=,
  local -a a=($1) b=($2)
  local i d
  for i in 0 1 2; do
    d=$((a[i] - b[i]))
    [ "${d#-}" -le 3 ] || return 1
  done
}

# expect_pixel SHOT X Y "r,g,b" WHAT
expect_pixel() {
  local got
  got=$(pixel "$1" "$2" "$3")
  near "$got" "$4" || fail "$5: pixel ($2,$3) of $1.png is $got, expected $4"
}

# wait_for_pixel SHOT X Y "r,g,b" WHAT: screenshots until the pixel shows the colour (a few seconds at most)
wait_for_pixel() {
  local tries=0 got
  while :; do
    shot "$1"
    got=$(pixel "$1" "$2" "$3")
    near "$got" "$4" && return 0
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail "$5: pixel ($2,$3) stayed $got, expected $4"
    sleep 0.05
  done
}

# wait_for_line FILE LINE: until the demo has printed the line (a few seconds at most)
wait_for_line() {
  local tries=0
  until grep -qxF -- "$2" "$1"; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || fail "the demo never printed '$2'; it printed: $(cat "$1")"
    sleep 0.025
  done
}

# wait_for_exit PID: sets EXIT_STATUS to the exit status of the demo, which must end within a few seconds
wait_for_exit() {
  local tries=0
  while kill -0 "$1" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || fail "the demo did not end"
    sleep 0.025
  done
  EXIT_STATUS=0
  wait "$1" || EXIT_STATUS=$?
  DEMO_PID=
}

# The loudest sample of a 16-bit mono wave file and how many samples are louder than 1000, past its header.
wave_loudness() {
  od -An -t d2 -j 128 -w2 -v "$1" | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v; if (v > 1000) n++} END {print m + 0, n + 0}'
}

# The RIFF size field, which the wave writer fills in only when the device is closed, against the file's size.
wave_complete() {
  local riff size
  riff=$(od -An -t u4 -j 4 -N 4 "$1" | tr -d ' ')
  size=$(stat -c %s "$1")
  [ "$riff" -eq $((size - 8)) ]
}
