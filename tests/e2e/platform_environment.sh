#!/usr/bin/env bash
# The framework's answers to a missing environment: no X display or no OpenGL 3.3 give one line naming the
# cause and status 1; no audio device gives one line and a silent but working program; a termination signal
# ends the program as cleanly as Escape, with its audio device closed.
set -euo pipefail
B=$(cd "$1" && pwd)
T=$(mktemp -d)
source "$(dirname "$0")/platform_x11.bash"
trap stop_all EXIT

require_tools
install_demo

# expect_one_line FILE PREFIX WHAT
expect_one_line() {
  [ "$(wc -l <"$1")" -eq 1 ] && grep -q "^$2" "$1" || fail "$3: expected one line starting '$2', got: $(cat "$1")"
}

status=0
env -u DISPLAY "$T/kf_platform_demo" >"$T/nodisplay.out" 2>"$T/nodisplay.err" || status=$?
[ "$status" -eq 1 ] || fail "without a display the status should be 1, got $status"
expect_one_line "$T/nodisplay.err" "kelpfrazzle: cannot open the X display" "no display"
[ ! -s "$T/nodisplay.out" ] || fail "no display: nothing should reach standard output"

start_xvfb
export LP_NUM_THREADS=2

# Mesa told to offer nothing beyond OpenGL 3.0 cannot make a 3.3 core context.
status=0
MESA_GL_VERSION_OVERRIDE=3.0 ALSOFT_DRIVERS=null "$T/kf_platform_demo" >"$T/nogl.out" 2>"$T/nogl.err" || status=$?
[ "$status" -eq 1 ] || fail "without OpenGL 3.3 the status should be 1, got $status"
expect_one_line "$T/nogl.err" "kelpfrazzle: cannot create a window with an OpenGL 3.3 core context" "no OpenGL 3.3"

# An OpenAL Soft with no usable backend has no device to open.
ALSOFT_DRIVERS=none-here "$T/kf_platform_demo" >"$T/noaudio.out" 2>"$T/noaudio.err" &
DEMO_PID=$!
wait_for_window
wait_for_pixel noaudio 550 450 "255,0,0" "without sound the demo still draws"
xdotool key s
wait_for_pixel noaudio-key 550 450 "0,255,0" "without sound the demo still answers keys"
xdotool key Escape
wait_for_exit "$DEMO_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "without sound Escape should still give status 0, got $EXIT_STATUS"
expect_one_line "$T/noaudio.err" "kelpfrazzle: no audio device" "no audio device"
grep -qxF "demo: picture loaded, font loaded, sound loaded" "$T/noaudio.out" ||
  fail "without a device the sound should still load: $(cat "$T/noaudio.out")"

# SIGTERM ends the loop: status 0, and the closed device has completed its wave file.
demo_wave_config term.wav
ALSOFT_CONF="$T/alsoft.conf" "$T/kf_platform_demo" >"$T/term.out" 2>"$T/term.err" &
DEMO_PID=$!
wait_for_window
wait_for_pixel term 550 450 "255,0,0" "the demo runs before the signal"
kill -TERM "$DEMO_PID"
wait_for_exit "$DEMO_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "SIGTERM should end the demo with status 0, got $EXIT_STATUS"
[ ! -s "$T/term.err" ] || fail "SIGTERM: the demo reported: $(cat "$T/term.err")"
wave_complete "$T/term.wav" || fail "SIGTERM: the wave file's header was not completed"
echo "platform environment: all checks passed"
