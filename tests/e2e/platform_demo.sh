#!/usr/bin/env bash
# The framework on the desktop backend, for real: the demo program under a private Xvfb opens full screen,
# draws pictures, a rectangle and text, plays a tone into OpenAL Soft's wave writer, answers a key, a click
# and a browser request, and quits on Escape with status 0.
set -euo pipefail
B=$(cd "$1" && pwd)
T=$(mktemp -d)
source "$(dirname "$0")/platform_x11.bash"
trap stop_all EXIT

require_tools
install_demo
start_xvfb
demo_wave_config sound.wav

# A stand-in for the desktop's address opener: it records how many arguments it got and each of them.
mkdir "$T/bin"
cat >"$T/bin/xdg-open" <<'OPENER'
#!/bin/sh
{ echo "$#"; for a in "$@"; do echo "$a"; done; } >"$(dirname "$0")/../opened.txt"
OPENER
chmod +x "$T/bin/xdg-open"

LP_NUM_THREADS=2 ALSOFT_CONF="$T/alsoft.conf" PATH="$T/bin:$PATH" \
  "$T/kf_platform_demo" >"$T/stdout.txt" 2>"$T/stderr.txt" &
DEMO_PID=$!
wait_for_window
wait_for_pixel first 550 450 "255,0,0" "the rectangle starts red"

BACKGROUND="0,0,64"
RED="255,0,0"
GREEN="0,255,0"
YELLOW="255,255,0"
# expect_scene SHOT: the pictures and the text, as every frame draws them.
expect_scene() {
  # The 64 x 32 picture, left half red, right half green, centred on (200, 200).
  expect_pixel "$1" 170 200 "$RED" "picture, left half"
  expect_pixel "$1" 229 200 "$GREEN" "picture, right half"
  expect_pixel "$1" 200 182 "$BACKGROUND" "above the picture"
  expect_pixel "$1" 166 200 "$BACKGROUND" "left of the picture"
  # The same turned by 90 degrees on (400, 200): anticlockwise on screen takes its right half to the top.
  expect_pixel "$1" 400 170 "$GREEN" "turned picture, top"
  expect_pixel "$1" 400 229 "$RED" "turned picture, bottom"
  expect_pixel "$1" 370 200 "$BACKGROUND" "turned picture is 32 wide"
  # Twice as large on (600, 200): 128 x 64.
  expect_pixel "$1" 540 170 "$RED" "enlarged picture, left"
  expect_pixel "$1" 659 229 "$GREEN" "enlarged picture, right"
  # "AB A" in yellow centred on (700, 600) with cells of 8 x 16: 'A' a full cell, 'B' a left half, ' ' empty.
  expect_pixel "$1" 685 593 "$YELLOW" "text: A"
  expect_pixel "$1" 695 606 "$YELLOW" "text: left half of B"
  expect_pixel "$1" 698 600 "$BACKGROUND" "text: right half of B"
  expect_pixel "$1" 704 600 "$BACKGROUND" "text: space"
  expect_pixel "$1" 715 600 "$YELLOW" "text: last A"
  expect_pixel "$1" 700 590 "$BACKGROUND" "text: above the line"
  expect_pixel "$1" 700 609 "$BACKGROUND" "text: below the line"
}
expect_scene first
# A checker of single black and white pixels drawn at 0.12: mipmapped, it is an even grey, not a moire.
for y in 440 445 450 455 460; do
  for x in 190 195 200 205 210; do
    expect_pixel first "$x" "$y" "128,128,128" "the small checker is mipmapped"
  done
done
expect_pixel first 5 5 "$BACKGROUND" "the whole screen is cleared"
expect_pixel first 1020 765 "$BACKGROUND" "the whole screen is cleared"
# Without anything drawn small the frame needs no mipmaps and the rasteriser takes its path for plain
# rectangles, which must show the same pictures, colours and text.
xdotool key h
wait_for_pixel unshrunk 200 450 "$BACKGROUND" "H hides the small checker"
expect_scene unshrunk

xdotool key s
wait_for_pixel key 550 450 "$GREEN" "S turns the rectangle green"
wait_for_line "$T/stdout.txt" "demo: S pressed 1"

xdotool mousemove 300 650 click 1
wait_for_pixel click 550 450 "0,0,255" "a click turns the rectangle blue"
wait_for_line "$T/stdout.txt" "demo: clicked at 300,650"
expect_pixel click 300 650 "255,255,255" "the marker sits where the pointer clicked"

xdotool key b
wait_for_line "$T/stdout.txt" "demo: browser"
tries=0
until [ -s "$T/opened.txt" ] && [ "$(wc -l <"$T/opened.txt")" -ge 2 ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 200 ] || fail "xdg-open was not started"
  sleep 0.025
done
expected=$'1\nhttps://example.org/a b?c=1&d=\'x\' $HOME'
[ "$(cat "$T/opened.txt")" = "$expected" ] || fail "xdg-open got: $(cat "$T/opened.txt")"
# The finished opener is reaped by the running game: no zombie child stays behind.
tries=0
while [ -n "$(ps --ppid "$DEMO_PID" -o pid= || true)" ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 200 ] || fail "a child of the demo stays: $(ps --ppid "$DEMO_PID" -o pid,stat,comm)"
  sleep 0.025
done

xdotool key Escape
wait_for_exit "$DEMO_PID"
[ "$EXIT_STATUS" -eq 0 ] || fail "Escape should end the demo with status 0, got $EXIT_STATUS"

wait_for_line "$T/stdout.txt" "demo: screen 1024x768"
wait_for_line "$T/stdout.txt" "demo: picture loaded, font loaded, sound loaded"
wait_for_line "$T/stdout.txt" "demo: escape"
[ ! -s "$T/stderr.txt" ] || fail "the demo reported: $(cat "$T/stderr.txt")"

[ -s "$T/sound.wav" ] || fail "the wave writer wrote nothing"
wave_complete "$T/sound.wav" || fail "the wave file's header was not completed: the audio device was not closed"
read -r loudest loud < <(wave_loudness "$T/sound.wav")
[ "$loudest" -ge 8000 ] || fail "the tone is missing from the wave file (loudest sample $loudest)"
# Two tones of 0.4 s at 44.1 kHz, about two thirds of each sample beyond 1000: about 23000 samples.
[ "$loud" -ge 15000 ] || fail "too little of the tones reached the wave file ($loud loud samples)"
echo "platform demo: all checks passed"
