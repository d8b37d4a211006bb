#!/usr/bin/env bash
# The real game on a virtual 1024 x 768 desktop: the full-screen window, the black first frame and the title
# menu, the logo handing the maker's address to xdg-open, the click heard in OpenAL Soft's wave output, a game
# with the ship moving and firing, F12, Escape, and a copy of the game whose data folder lacks one picture.
# Usage: game_desktop.sh BUILD_FOLDER   (KF_E2E_KEEP=folder keeps the screenshots there, to look at)
set -euo pipefail

BUILD=$(cd "$1" && pwd)
W=1024
H=768
T=$(mktemp -d /tmp/kf_game_e2e.XXXXXX)
XVFB=
GAME=
XEV=

cleanup() {
    [ -n "$GAME" ] && kill -CONT "$GAME" 2>/dev/null && kill "$GAME" 2>/dev/null || true
    [ -n "$XEV" ] && kill "$XEV" 2>/dev/null || true
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null || true
    rm -rf "$T"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in stdout stderr; do
        [ -s "$T/$f" ] && { echo "--- game $f:" >&2; cat "$T/$f" >&2; }
    done
    exit 1
}

# Polls a command every 50 ms until it succeeds or the seconds run out.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

shot() { import -window root "$T/$1.png"; }

# The brightest grey value (0-255) in a rectangle of a screenshot.
brightest() {
    convert "$T/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace Gray -format '%[fx:int(255*maxima+0.5)]' info:
}

lit() { [ "$(brightest "$@")" -gt 40 ]; }
dark() { [ "$(brightest "$@")" -le 3 ]; }

# The horizontal centre of what is lit in a band of rows (x + width / 2 of the lit pixels' bounding box).
lit_centre_x() {
    local box
    box=$(convert "$T/$1.png" -crop "${W}x$3+0+$2" +repage -colorspace Gray -threshold 15% -format '%@' info:)
    local width=${box%%x*} rest=${box#*+}
    echo $((${rest%%+*} + width / 2))
}

# The largest sample magnitude of a mono 16-bit WAV file from one byte offset to another.
loudest() {
    tail -c +"$(($2 + 1))" "$1" | head -c "$(($3 - $2))" |
        od -An -v -t d2 -w2 | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}

# The full-screen window named exactly "Kelpfrazzle" (xdotool matches names regardless of case, and before the
# switch to full screen the framework's hidden window has another name).
find_window() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Kelpfrazzle$' 2>/dev/null); do
        if xwininfo -id "$id" | grep -q '^xwininfo: Window id: [x0-9a-f]* "Kelpfrazzle"$'; then
            WID=$id
            return 0
        fi
    done
    return 1
}

# Starts a binary in the background and waits for its window. With "first", the game is stopped the moment
# its window is mapped, the screen is captured as first.png, and the game goes on.
start_game() {
    local binary=$1 first=${2:-}
    rm -f "$T/pid" "$T/stopped" "$T/events"
    if [ -n "$first" ]; then
        mkfifo "$T/events"
        stdbuf -oL xev -root -event substructure >"$T/events" 2>/dev/null &
        XEV=$!
        (
            while read -r event _; do
                if [ "$event" = MapNotify ] && [ -s "$T/pid" ]; then
                    kill -STOP "$(cat "$T/pid")"
                    : >"$T/stopped"
                    break
                fi
            done <"$T/events"
        ) &
        WATCHER=$!
        sleep 0.2   # xev listens
    fi
    "$binary" >"$T/stdout" 2>"$T/stderr" &
    GAME=$!
    echo "$GAME" >"$T/pid"
    if [ -n "$first" ]; then
        wait_until 20 test -e "$T/stopped" || fail "the window was never mapped"
        shot first
        kill -CONT "$GAME"
        kill "$XEV" 2>/dev/null || true
        wait "$WATCHER" "$XEV" 2>/dev/null || true
        XEV=
    fi
    wait_until 20 find_window || fail "no window named Kelpfrazzle"
}

title_shown() { shot title && lit title 312 50 400 50; }

stop_game() {   # Escape, and the game ends by itself with status 0
    xdotool key Escape
    local status=0
    timeout 10 tail --pid="$GAME" -f /dev/null || fail "the game did not end after Escape"
    wait "$GAME" || status=$?
    GAME=
    [ "$status" -eq 0 ] || fail "exit status $status after Escape"
}

export LP_NUM_THREADS=2
# The GL driver may keep its shader cache in the user's cache folder; this test's runs keep it here.
export XDG_CACHE_HOME="$T/cache"
Xvfb -displayfd 5 -screen 0 "${W}x${H}x24" -br -nolisten tcp 5>"$T/dpy" 2>"$T/xvfb.log" &
XVFB=$!
wait_until 10 test -s "$T/dpy" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$T/dpy")"

# A fake xdg-open, first on PATH, that writes down its arguments one per line.
mkdir "$T/bin"
cat >"$T/bin/xdg-open" <<EOF
#!/bin/sh
for argument in "\$@"; do printf '%s\n' "\$argument"; done >"$T/opened.tmp"
mv "$T/opened.tmp" "$T/opened"
EOF
chmod +x "$T/bin/xdg-open"
export PATH="$T/bin:$PATH"

source "$(dirname "$0")/wave_config.bash"
write_wave_config "$T/alsoft.conf" "$T/out.wav"
export ALSOFT_CONF="$T/alsoft.conf"

size_of() { identify -format "$2" "$BUILD/data/$1"; }
SHIP_H=$(size_of germs/Ship2Grey.png %h)
LOGO_H=$(size_of menu/Vantorellworks30p44bx.png %h)

# --- the window, the first frame and the title menu ---------------------------------------------------------
# The game is caught at the moment its window appears; if it has got as far as the title menu by then (the
# first frame lasts one update, about 17 ms), the start is tried again.
for attempt in 1 2 3; do
    start_game "$BUILD/kelpfrazzle" first
    dark first 0 0 "$W" "$H" && { echo "the first frame, black, caught at start $attempt"; break; }
    lit first 312 50 400 50 || fail "the first frame is neither black nor the title menu"
    [ "$attempt" -lt 3 ] || fail "the first frame went by too fast to be caught, three times"
    kill "$GAME"
    wait "$GAME" || true
    GAME=
done
geometry=$(xwininfo -id "$WID")
grep -q "Absolute upper-left X:  0$" <<<"$geometry" && grep -q "Absolute upper-left Y:  0$" <<<"$geometry" &&
    grep -q "Width: $W$" <<<"$geometry" && grep -q "Height: $H$" <<<"$geometry" ||
    fail "the window does not cover the screen: $geometry"
wait_until 10 title_shown || fail "no title menu"
lit title 412 185 200 30 || fail "no start item"
lit title 412 272 200 28 || fail "no exit item"
lit title 412 $((H - LOGO_H)) 200 "$LOGO_H" || fail "no logo"
cp "$T/title.png" "$T/shot-title.png"

# --- the logo: the maker's address as one argument, and the click sound ---------------------------------------
wait_until 5 test -s "$T/out.wav" || fail "no wave output"
before_click=$(stat -c %s "$T/out.wav")
before_click=$((before_click - before_click % 2))
xdotool mousemove $((W / 2)) $((H - LOGO_H / 2)) click 1
wait_until 10 test -e "$T/opened" || fail "the logo opened nothing"
[ "$(cat "$T/opened")" = "https://vantorellworks.example.org/" ] || fail "xdg-open got: $(cat "$T/opened")"
# The file grows in real time, but through a write buffer of up to 64 KiB (0.74 s). Once 96000 bytes (1.09 s)
# more have been written, that stretch holds the click and nothing of the game started below.
after_click=$((before_click + 96000))
grown() { [ "$(stat -c %s "$T/out.wav")" -ge "$after_click" ]; }
wait_until 10 grown || fail "the wave output stopped growing"
shot after-logo
lit after-logo 312 50 400 50 || fail "the title menu went after the logo click"

# --- a game: the ship at the bottom centre and the status line ------------------------------------------------
xdotool mousemove $((W / 2)) 200 click 1
ship_shown() { shot play && lit play $((W / 2 - 20)) $((H - SHIP_H)) 40 $((SHIP_H - 24)); }
wait_until 10 ship_shown || fail "no ship at the bottom centre"
cp "$T/play.png" "$T/shot-play.png"
lit play 0 $((H - 16)) 70 16 || fail "no \"Score: \""
lit play 80 $((H - 16)) 10 16 || fail "no score 0"
lit play $((W / 2 - 40)) $((H - 24)) 80 16 || fail "no level"
lit play $((W - 70 - 90)) $((H - 16)) 80 16 || fail "no lives"
SHIP_BAND_Y=$((H - SHIP_H))
SHIP_BAND_H=$((SHIP_H - 26))   # above the status line
x0=$(lit_centre_x play "$SHIP_BAND_Y" "$SHIP_BAND_H")
[ $((x0 - W / 2)) -le 4 ] && [ $((W / 2 - x0)) -le 4 ] || fail "the ship is at x $x0, not at the centre"

# --- Ctrl fires: a bullet above the ship (early, before any enemy can have come down this far) ---------------
shot before-fire
bullet_above() { shot fire && lit fire $((x0 - 12)) $((H - SHIP_H - 220)) 24 210; }
dark before-fire $((x0 - 12)) $((H - SHIP_H - 220)) 24 210 || fail "something is above the ship before firing"
xdotool keydown ctrl
wait_until 5 bullet_above || { xdotool keyup ctrl; fail "Ctrl fired no bullet"; }
xdotool keyup ctrl
cp "$T/fire.png" "$T/shot-fire.png"
sleep 0.2   # the bullets leave the ship's rows

# --- the arrow keys move the ship: held until it has gone 30 pixels (6 a step at level 1) ----------------------
ship_x() { shot "$1" && lit_centre_x "$1" "$SHIP_BAND_Y" "$SHIP_BAND_H"; }
moved_left() { x1=$(ship_x left) && [ "$x1" -lt $((x0 - 30)) ]; }
moved_right() { x2=$(ship_x right) && [ "$x2" -gt $((x1 + 30)) ]; }
xdotool keydown Left
wait_until 5 moved_left || { xdotool keyup Left; fail "Left moved the ship from $x0 to $x1"; }
xdotool keyup Left
xdotool keydown Right
wait_until 5 moved_right || { xdotool keyup Right; fail "Right moved the ship from $x1 to $x2"; }
xdotool keyup Right
cp "$T/right.png" "$T/shot-right.png"

# --- F12 changes the score shown: a score of four digits starts at 8 x 4 x 10 = 320 -----------------------------
shot before-f12
dark before-f12 320 $((H - 16)) 40 16 || fail "a four-digit score before F12"
xdotool key F12
score_changed() { shot f12 && lit f12 320 $((H - 16)) 40 16; }
wait_until 5 score_changed || fail "F12 changed nothing in the score"
cp "$T/f12.png" "$T/shot-f12.png"

stop_game

# The click is heard: silence on the title menu before it, the sound after it.
[ "$(loudest "$T/out.wav" 100 "$before_click")" -le 1 ] || fail "sound before the menu click"
[ "$(loudest "$T/out.wav" "$before_click" "$after_click")" -gt 1000 ] || fail "the menu click is not heard"
[ ! -s "$T/stdout" ] || fail "unexpected output"

# --- a copy whose data folder lacks the ship's picture ----------------------------------------------------------
mkdir "$T/copy"
cp "$BUILD/kelpfrazzle" "$T/copy/"
cp -r "$BUILD/data" "$T/copy/data"
rm "$T/copy/data/germs/Ship2Grey.png"
export ALSOFT_DRIVERS=null
unset ALSOFT_CONF
start_game "$T/copy/kelpfrazzle"
wait_until 10 title_shown || fail "no title menu without the ship's picture"
[ "$(cat "$T/stdout")" = "Image 'germs/Ship2Grey.png' failed to load!" ] || fail "output: $(cat "$T/stdout")"
xdotool mousemove $((W / 2)) 200 click 1
status_shown() { shot noship && lit noship 0 $((H - 16)) 70 16; }
wait_until 10 status_shown || fail "no game without the ship's picture"
xdotool keydown ctrl keydown Left
sleep 0.5
xdotool keyup Left keyup ctrl
kill -0 "$GAME" || fail "the game without the ship's picture stopped"
cp "$T/noship.png" "$T/shot-noship.png"
stop_game

if [ -n "${KF_E2E_KEEP:-}" ]; then
    mkdir -p "$KF_E2E_KEEP"
    cp "$T"/shot-*.png "$KF_E2E_KEEP/"
fi
echo "ok"
