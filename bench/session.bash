# Shared by the measuring scripts (sourced): a private Xvfb, programs started under the swap logger, their
# frames, processor time and memory, and input through xdotool. Every program runs with LP_NUM_THREADS=2 (the
# software rasteriser then takes two cores, as in the tests) and OpenAL Soft's null output, which plays into
# nothing in real time, so that both the game and the bare window really have their sound device open.
# Expects: BUILD (the build folder) set, and `set -euo pipefail`.

SESSION_DIR=$(mktemp -d)
XVFB_PID=
APP_PID=
APP_LOG=

session_fail() {
  echo "bench: $*" >&2
  exit 1
}

session_end() {
  stop_program
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$SESSION_DIR"
}
trap session_end EXIT

require_tools() {
  local tool
  for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || session_fail "$tool is missing (scripts/install-deps installs it)"
  done
  [ -x "$BUILD/kelpfrazzle" ] && [ -x "$BUILD/kf_bench_bare" ] && [ -f "$BUILD/libkf_swap_counter.so" ] ||
    session_fail "build the game and the benchmarks first (make build)"
}

# start_display WIDTH HEIGHT: a fresh Xvfb of that size becomes DISPLAY.
start_display() {
  [ -n "$XVFB_PID" ] && { kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; }
  rm -f "$SESSION_DIR/display"
  Xvfb -displayfd 5 -screen 0 "${1}x${2}x24" -nolisten tcp 5>"$SESSION_DIR/display" 2>"$SESSION_DIR/xvfb.log" &
  XVFB_PID=$!
  local tries=0
  until [ -s "$SESSION_DIR/display" ]; do
    sleep 0.02
    tries=$((tries + 1))
    [ "$tries" -lt 500 ] || session_fail "Xvfb did not start: $(cat "$SESSION_DIR/xvfb.log")"
  done
  export DISPLAY=":$(cat "$SESSION_DIR/display")"
  SCREEN_WIDTH=$1
  SCREEN_HEIGHT=$2
}

# start_program NAME [probe]: starts $BUILD/NAME under the swap logger (with the screen probe if asked);
# APP_PID and APP_LOG are set and START_TIME holds the wall-clock time just before the exec.
start_program() {
  APP_LOG="$SESSION_DIR/$1.$RANDOM.log"
  : >"$APP_LOG"
  local probe=()
  [ "${2:-}" = probe ] && probe=(KF_SWAP_PROBE=1)
  START_TIME=$EPOCHREALTIME
  env LP_NUM_THREADS=2 ALSOFT_DRIVERS=null KF_SWAP_LOG="$APP_LOG" "${probe[@]}" \
    LD_PRELOAD="$BUILD/libkf_swap_counter.so" "$BUILD/$1" >"$SESSION_DIR/$1.out" 2>&1 &
  APP_PID=$!
}

stop_program() {
  if [ -n "$APP_PID" ]; then
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
  fi
}

# own_frames: how many of the program's own frames have been shown so far.
own_frames() { awk '$1 == "swap" && $5 == 1 { n++ } END { print n + 0 }' "$APP_LOG"; }

# wait_for_frames N: until the program has shown N frames of its own.
wait_for_frames() {
  local tries=0
  until [ "$(own_frames)" -ge "$1" ]; do
    sleep 0.02
    tries=$((tries + 1))
    [ "$tries" -lt 1000 ] || session_fail "no frames from the program: $(tail -3 "$SESSION_DIR"/*.out)"
  done
}

# wait_for_picture: until the probe has seen a frame that is not black.
wait_for_picture() {
  local tries=0
  until grep -q '^swap [0-9.]* [0-9]* 1 1$' "$APP_LOG"; do
    sleep 0.02
    tries=$((tries + 1))
    [ "$tries" -lt 1000 ] || session_fail "the program showed nothing but black"
  done
}

# frames_between FROM TO: the program's own frames shown between two wall-clock times.
frames_between() {
  awk -v from="$1" -v to="$2" '$1 == "swap" && $5 == 1 && $2 >= from && $2 <= to { n++ } END { print n + 0 }' "$APP_LOG"
}

# most_draws_between FROM TO: the most GL draw calls any of those frames made.
most_draws_between() {
  awk -v from="$1" -v to="$2" '$1 == "swap" && $5 == 1 && $2 >= from && $2 <= to && $3 > m { m = $3 }
    END { print m + 0 }' "$APP_LOG"
}

# cpu_seconds: the program's user and system time so far, all its threads.
cpu_seconds() {
  local ticks
  ticks=$(awk '{ print $14 + $15 }' "/proc/$APP_PID/stat")
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.3f", t / hz }'
}

# peak_resident_mib: the program's peak resident memory so far.
peak_resident_mib() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$APP_PID/status"; }

# start_play: from the title menu, a click on "Start Game" (centred, 200 pixels from the top).
start_play() {
  xdotool mousemove "$((SCREEN_WIDTH / 2))" 200 click 1
}

# median of the arguments
median() {
  printf '%s\n' "$@" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
