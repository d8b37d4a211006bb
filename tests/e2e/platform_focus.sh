#!/usr/bin/env bash
# Focus on the desktop backend: with no window manager the demo never gets a focus event and runs; when another
# window takes the focus, updates stop and the audio device is paused; when the demo gets it back, updates go on.
set -euo pipefail
B=$(cd "$1" && pwd)
T=$(mktemp -d)
source "$(dirname "$0")/platform_x11.bash"
trap 'kill "${THIEF_PID:-}" 2>/dev/null || true; stop_all' EXIT

require_tools
command -v xev >/dev/null || fail "xev is missing (package x11-utils)"
install_demo
start_xvfb
demo_wave_config sound.wav

LP_NUM_THREADS=2 ALSOFT_CONF="$T/alsoft.conf" "$T/kf_platform_demo" >"$T/stdout.txt" 2>"$T/stderr.txt" &
DEMO_PID=$!
wait_for_window
DEMO_WINDOW=$(xdotool search --name "Kelpfrazzle platform demo" | head -n 1)
wait_for_line "$T/stdout.txt" "demo: update 30"

# A small window of another program, there only to take the focus.
xev -geometry 40x40+0+0 -name "focus thief" >/dev/null &
THIEF_PID=$!
THIEF_WINDOW=$(timeout 20 xdotool search --sync --name "focus thief" | head -n 1)

xdotool windowfocus --sync "$THIEF_WINDOW"
sleep 0.3
updates_before=$(grep -c '^demo: update' "$T/stdout.txt")
wave_before=$(stat -c %s "$T/sound.wav")
sleep 1
updates_after=$(grep -c '^demo: update' "$T/stdout.txt")
wave_after=$(stat -c %s "$T/sound.wav")
[ "$updates_after" -eq "$updates_before" ] || fail "updates went on without the focus ($updates_before, then $updates_after lines)"
# 1 s of running device would add 88 200 bytes; a paused one adds at most the writer's last buffer.
[ $((wave_after - wave_before)) -lt 8192 ] || fail "the audio device kept running without the focus ($wave_before, then $wave_after bytes)"

xdotool windowfocus --sync "$DEMO_WINDOW"
wait_for_line "$T/stdout.txt" "demo: update $(((updates_after + 1) * 30))"

# (OpenAL Soft 1.19's wave writer rewinds its file when a paused device resumes, so the file is not checked
# further here; the other scripts check it on runs without a pause.)
xdotool key Escape
wait_for_exit "$DEMO_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "Escape should end the demo with status 0, got $EXIT_STATUS"
[ ! -s "$T/stderr.txt" ] || fail "the demo reported: $(cat "$T/stderr.txt")"
echo "platform focus: all checks passed"
