#!/usr/bin/env bash
# The real game in a broken environment, one case at a time in a copy of its own: each picture, sound and the
# font missing, replaced by garbage or cut in half; WAV files whose chunk sizes lie; data files that are FIFOs or
# devices; every picture huge; the whole data folder missing; no audio device; no display; a FIFO and links
# where a game might keep a cache; standard output a pipe nobody reads, or standard output and error closed;
# the logo's browser and the descriptors it gets; SIGTERM, SIGINT and SIGHUP during play. Every case must end
# either running normally (on screen, playable for a second, then Escape or the signal gives status 0 with the
# wave output closed cleanly) or with one clear line and a non-zero status: never by a signal, never hanging,
# and never with a file written but its own output (the GL driver's shader cache is the driver's).
# Usage: broken_env.sh BUILD_FOLDER   (KF_MATRIX_WORKERS sets how many cases run at once, each on its own Xvfb;
# KF_MATRIX_CASES, a grep pattern, runs only the cases whose names match it)
set -euo pipefail
source "$(dirname "$0")/wave_config.bash"

BUILD=$(cd "$1" && pwd)
WORKERS=${KF_MATRIX_WORKERS:-8}
W=800
H=600
T=$(mktemp -d /tmp/kf_broken_env.XXXXXX)
export LP_NUM_THREADS=1

cleanup() {
    local pid
    for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ "${KEEP:-0}" = 1 ] || rm -rf "$T"
}
trap cleanup EXIT

for tool in Xvfb xdotool od; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps installs it)" >&2; exit 1; }
done

# --- the cases ---------------------------------------------------------------------------------------------------
# One line each: name, how the copy is broken, the expected outcome (runs or refuses), what standard output must
# hold (none, the one line of a missing picture, maybe that line, or the line of every picture), and what
# standard error must hold.
CASES=()
add_case() {
    [[ -n "${KF_MATRIX_CASES:-}" ]] && ! grep -q -e "$KF_MATRIX_CASES" <<<"$1" || CASES+=("$1|$2|$3|$4|$5")
}

pictures=$(cd "$BUILD/data" && find . -type f \( -name '*.png' -o -name '*.jpg' \) ! -name vesk_font.png |
    sed 's|^\./||' | sort)
sounds=$(cd "$BUILD/data" && find . -type f -name '*.wav' | sed 's|^\./||' | sort)
for picture in $pictures; do
    line="picture:$picture"
    add_case "missing $picture" "remove $picture" runs "$line" none
    add_case "garbage $picture" "garble $picture" runs "maybe-$line" none
    add_case "truncated $picture" "truncate $picture" runs "$line" none
done
add_case "germs/bullet4.png a FIFO" "fifo germs/bullet4.png" runs picture:germs/bullet4.png none
add_case "germs/bkgrnd1.jpg a link to /dev/zero" "zero germs/bkgrnd1.jpg" runs picture:germs/bkgrnd1.jpg none
add_case "every picture 8192 x 8192" "huge-pictures" runs every-picture none
for sound in $sounds; do
    add_case "missing $sound" "remove $sound" runs none none
    add_case "garbage $sound" "garble $sound" runs none none
    add_case "truncated $sound" "truncate $sound" runs none none
    add_case "$sound claiming 4 GB" "lie-riff-and-data $sound" runs none none
    add_case "$sound data chunk past its end" "lie-data $sound" runs none none
    add_case "$sound format chunk past its end" "lie-format $sound" runs none none
done
add_case "sounds/zap.wav a FIFO" "fifo sounds/zap.wav" runs none none
add_case "missing font" "remove vesk_font.png" runs none font
add_case "font a FIFO" "fifo vesk_font.png" runs none font
add_case "garbage font" "garble vesk_font.png" runs none font
add_case "truncated font" "truncate vesk_font.png" runs none font
add_case "no data folder" "remove-data" refuses none data
add_case "null audio driver" "audio-null" runs none none
add_case "no audio backend" "audio-bogus" runs none audio
add_case "OpenAL Soft's own defaults" "audio-defaults" runs none audio-if-no-card
add_case "wave output unwritable" "audio-unwritable" runs none audio
add_case "no display" "no-display" refuses none display
add_case "a FIFO where a program cache would be" "cache-fifo" runs none none
add_case "links where a program cache would be written" "cache-links" runs none none
add_case "stdout a pipe nobody reads, a picture missing" "stdout-unread germs/Ship2Grey.png" runs unread none
add_case "stdout and stderr closed, a picture missing" "streams-closed germs/Ship2Grey.png" runs closed closed
add_case "the logo's browser" "logo" runs none none
add_case "SIGTERM during play" "signal TERM" runs none none
add_case "SIGINT during play" "signal INT" runs none none
add_case "SIGHUP during play" "signal HUP" runs none none

# --- breaking a copy -------------------------------------------------------------------------------------------
# A little-endian 32-bit value written at a byte offset of a file.
poke32() {
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($3 & 255)) $((($3 >> 8) & 255)) $((($3 >> 16) & 255)) \
        $((($3 >> 24) & 255)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
peek32() { od -An -t u4 -j "$2" -N 4 "$1" | tr -d ' '; }

# The byte offset of a RIFF file's chunk (its 4-letter id), walked from the first chunk after "WAVE".
chunk_at() {
    local file=$1 id=$2 position=12 size
    size=$(stat -c %s "$file")
    while [ $((position + 8)) -le "$size" ]; do
        [ "$(dd if="$file" bs=1 skip="$position" count=4 status=none)" = "$id" ] && { echo "$position"; return 0; }
        position=$((position + 8 + $(peek32 "$file" $((position + 4))) + ($(peek32 "$file" $((position + 4))) & 1)))
    done
    return 1
}

# break_copy FOLDER HOW...
break_copy() {
    local data=$1/data how=$2 file=${3:-}
    case $how in
        remove) rm "$data/$file" ;;
        fifo) rm "$data/$file" && mkfifo "$data/$file" ;;
        zero) ln -sf /dev/zero "$data/$file" ;;
        # Every picture but the font a valid 8192 x 8192 one of its own kind.
        huge-pictures)
            local picture
            for picture in $pictures; do
                cp "$T/huge.${picture##*.}" "$data/$picture"
            done
            ;;
        # The file's first 32 bytes (its signature and the start of its header) kept, the rest random.
        garble)
            local size
            size=$(stat -c %s "$data/$file")
            { head -c 32 "$data/$file"; head -c $((size - 32)) /dev/urandom; } >"$data/$file.new"
            mv "$data/$file.new" "$data/$file"
            ;;
        truncate) truncate -s $(($(stat -c %s "$data/$file") / 2)) "$data/$file" ;;
        lie-riff-and-data)
            poke32 "$data/$file" 4 4294967295
            poke32 "$data/$file" $(($(chunk_at "$data/$file" data) + 4)) 4294967295
            ;;
        lie-data) poke32 "$data/$file" $(($(chunk_at "$data/$file" data) + 4)) 2147483647 ;;
        lie-format) poke32 "$data/$file" $(($(chunk_at "$data/$file" "fmt ") + 4)) 4294967040 ;;
        remove-data) rm -r "$data" ;;
    esac
}

# A RIFF WAVE file whose RIFF and data sizes match its length: the writer closed it.
wave_closed() {
    local file=$1 size data
    size=$(stat -c %s "$file")
    [ "$size" -ge 44 ] && [ "$(peek32 "$file" 4)" -eq $((size - 8)) ] || return 1
    data=$(chunk_at "$file" data) || return 1
    [ "$(peek32 "$file" $((data + 4)))" -eq $((size - data - 8)) ]
}

# --- running one case ------------------------------------------------------------------------------------------
# The most a game may hold when every picture is too large to load: it must not hold them all the same.
PEAK_MIB_WITH_HUGE_PICTURES=600

# launch FOLDER STREAMS ENVIRONMENT...: starts the copy's game in the background (its pid in PID), with standard
# output and error in files, or standard output a pipe whose reader has gone, or both closed.
launch() {
    local dir=$1 streams=$2
    shift 2
    case $streams in
        files) env "$@" "$dir/kelpfrazzle" >"$dir/stdout" 2>"$dir/stderr" & ;;
        unread) env "$@" "$dir/kelpfrazzle" > >(true) 2>"$dir/stderr" & ;;
        closed) env "$@" "$dir/kelpfrazzle" >&- 2>&- & ;;
    esac
    PID=$!
}

wait_until() {   # SECONDS COMMAND...: polls every 50 ms
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
window_shown() { xdotool search --onlyvisible --name '^Kelpfrazzle$' >/dev/null 2>&1; }
gone() { ! kill -0 "$1" 2>/dev/null; }
shown_or_gone() { window_shown || gone "$1"; }

# The game's end, in STATUS: its exit status, or "hang" (then it is killed) when it has not ended within the
# seconds given. (Not run in a subshell: only this shell can wait for the game.)
ending() {
    local pid=$1 seconds=$2
    STATUS=0
    if ! wait_until "$seconds" gone "$pid"; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        STATUS=hang
        return
    fi
    wait "$pid" || STATUS=$?
}

# Standard output against what the case expects of it.
output_as_expected() {
    local out=$1 want=$2 lines
    case $want in unread | closed) return 0 ;; esac
    lines=$(wc -l <"$out")
    case $want in
        none) [ ! -s "$out" ] ;;
        picture:*) [ "$lines" -eq 1 ] && [ "$(cat "$out")" = "Image '${want#picture:}' failed to load!" ] ;;
        every-picture)
            [ "$(sort "$out")" = "$(for p in $pictures; do echo "Image '$p' failed to load!"; done | sort)" ] ;;
        maybe-picture:*) [ ! -s "$out" ] || output_as_expected "$out" "${want#maybe-}" ;;
    esac
}
# Standard error: the game's own lines start "kelpfrazzle: "; OpenAL Soft and ALSA add their own about a device
# they cannot open ("AL lib: ...", "ALSA lib ..."), which are not the game's to silence.
errors_as_expected() {
    local err=$1 want=$2 own
    [ "$want" != closed ] || return 0
    own=$(grep -c '^kelpfrazzle: ' "$err" || true)
    case $want in
        none) [ ! -s "$err" ] ;;
        display) [ "$(wc -l <"$err")" -eq 1 ] && grep -q '^kelpfrazzle: cannot open the X display' "$err" ;;
        data) [ "$(wc -l <"$err")" -eq 1 ] && grep -q '^kelpfrazzle: no data folder at ' "$err" ;;
        font) [ "$(wc -l <"$err")" -eq 1 ] && grep -q '^kelpfrazzle: cannot load the font vesk_font.png' "$err" ;;
        audio | audio-if-no-card)
            ! grep -v -e '^kelpfrazzle: no audio device' -e '^AL lib: ' -e '^ALSA lib ' "$err" | grep -q . &&
                { [ "$own" -eq 1 ] || { [ "$want" = audio-if-no-card ] && [ "$own" -eq 0 ]; }; }
            ;;
    esac
}

# run_case INDEX: sets up the copy, runs the game and writes one result line "ok|name|outcome" or "FAIL|...".
run_case() {
    local name how expect want_out want_err
    IFS='|' read -r name how expect want_out want_err <<<"${CASES[$1]}"
    local dir=$T/case$1 signal="" outcome="" problem="" streams=files logo=no
    mkdir -p "$dir/home" "$dir/cache"
    cp "$BUILD/kelpfrazzle" "$dir/"
    cp -r "$BUILD/data" "$dir/data"
    write_wave_config "$dir/alsoft.conf" "$dir/out.wav"
    # Sound goes to OpenAL Soft's wave writer, whose file must be complete once the game has ended.
    local -a environment=(ALSOFT_CONF="$dir/alsoft.conf")
    local wave=yes
    case $how in
        audio-null) environment=(ALSOFT_DRIVERS=null) wave=no ;;
        audio-bogus) environment=(ALSOFT_DRIVERS=no-such-backend) wave=no ;;
        audio-defaults) environment=(-u ALSOFT_CONF -u ALSOFT_DRIVERS) wave=no ;;
        audio-unwritable)
            sed -i "s|^file=.*|file=$dir/no-such-folder/out.wav|" "$dir/alsoft.conf"
            wave=no
            ;;
        no-display) environment=(-u DISPLAY "${environment[@]}") ;;
        # Opened, a FIFO with no writer would block for ever.
        cache-fifo) mkdir -p "$dir/cache/kelpfrazzle" && mkfifo "$dir/cache/kelpfrazzle/sprite-program.bin" ;;
        # The cache file and its temporary names for the next few hundred processes, all links to one file.
        cache-links)
            local next n
            echo target >"$dir/target"
            mkdir -p "$dir/cache/kelpfrazzle"
            ln -s "$dir/target" "$dir/cache/kelpfrazzle/sprite-program.bin"
            next=$(cat /proc/sys/kernel/ns_last_pid)
            for ((n = next; n < next + 300; n++)); do
                ln -s "$dir/target" "$dir/cache/kelpfrazzle/sprite-program.bin.$n"
            done
            ;;
        stdout-unread\ *) streams=unread && break_copy "$dir" remove "${how#* }" ;;
        streams-closed\ *) streams=closed && break_copy "$dir" remove "${how#* }" ;;
        # A browser that writes down the game's descriptors it was given (the listing itself opens one more).
        logo)
            logo=yes
            mkdir "$dir/bin"
            printf '#!/bin/sh\nexec ls /proc/self/fd >"%s"\n' "$dir/fds" >"$dir/bin/xdg-open"
            chmod +x "$dir/bin/xdg-open"
            environment+=(PATH="$dir/bin:$PATH")
            ;;
        signal\ *) signal=${how#signal } ;;
        *) break_copy "$dir" $how ;;
    esac
    # Each case has a home and a cache folder of its own, so that anything written there is seen.
    environment+=(HOME="$dir/home" XDG_CACHE_HOME="$dir/cache")

    touch "$dir/.started"
    launch "$dir" "$streams" "${environment[@]}"
    local pid=$PID status retried="" peak=""
    # Now and then, with many X servers starting and stopping on the machine, a connection to this case's
    # server fails outright; that is the machine, not the case, and such a start is tried once more.
    if [ "$expect" = runs ] && wait_until 10 shown_or_gone "$pid" && gone "$pid" &&
        grep -q '^kelpfrazzle: cannot open the X display' "$dir/stderr" 2>/dev/null; then
        ending "$pid" 1
        launch "$dir" "$streams" "${environment[@]}"
        pid=$PID
        retried=" (started twice: the first X connection failed)"
    fi
    if [ "$expect" = refuses ]; then
        ending "$pid" 10
        status=$STATUS
        if [ "$status" = hang ] || [ "$status" -eq 0 ] || [ "$status" -gt 128 ]; then
            problem="status $status where one line and a non-zero status were expected"
        fi
        outcome="refused, status $status: $(head -n 1 "$dir/stderr")"
    elif ! wait_until 10 window_shown; then
        ending "$pid" 1
        problem="no window within 10 s (status $STATUS)"
    else
        # A game: the start item, fire, F12 three times, a sweep left and right; the game is still there after it.
        sleep 0.2
        if [ "$logo" = yes ]; then
            xdotool mousemove $((W / 2)) $((H - 8)) click 1
            if ! wait_until 5 test -s "$dir/fds"; then
                problem="the logo started no browser"
            else
                local descriptors
                descriptors=$(sort -n "$dir/fds" | tr '\n' ' ')
                [ "$descriptors" = "0 1 2 3 " ] ||
                    problem="the browser got descriptors $descriptors(0, 1, 2 and its listing's 3 expected)"
            fi
        fi
        xdotool mousemove $((W / 2)) 200 click 1
        sleep 0.2
        xdotool keydown ctrl key F12 key F12 key F12 keydown Left
        sleep 0.4
        xdotool keyup Left keydown Right
        sleep 0.4
        xdotool keyup Right keyup ctrl
        if gone "$pid"; then
            ending "$pid" 1
            problem="ended during play with status $STATUS"
        else
            peak=$(awk '$1 == "VmHWM:" { printf "%d", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null || true)
            if [ -n "$signal" ]; then
                kill -"$signal" "$pid"
            else
                xdotool key Escape
            fi
            ending "$pid" 5
            if [ "$STATUS" != 0 ]; then
                problem="status $STATUS after ${signal:-Escape}"
            elif [ "$wave" = yes ] && ! wave_closed "$dir/out.wav"; then
                problem="the wave output was not closed: its header sizes do not match its length"
            fi
            outcome="ran, status 0 after ${signal:+SIG}${signal:-Escape}, peak ${peak:-?} MiB$retried"
        fi
    fi
    [ -n "$problem" ] || [ "$how" != cache-fifo ] || [ -p "$dir/cache/kelpfrazzle/sprite-program.bin" ] ||
        problem="the FIFO is gone"
    [ -n "$problem" ] || [ "$how" != huge-pictures ] || [ "${peak:-0}" -lt "$PEAK_MIB_WITH_HUGE_PICTURES" ] ||
        problem="peak memory $peak MiB with pictures too large to load"
    local written
    written=$(cd "$dir" && find . -newer .started ! -type d ! -path ./stdout ! -path ./stderr ! -path ./out.wav \
        ! -path ./fds ! -path './cache/mesa_shader_cache*' | head -n 3 | tr '\n' ' ')
    [ -n "$problem" ] || [ -z "$written" ] || problem="files written: $written"
    [ -n "$problem" ] || output_as_expected "$dir/stdout" "$want_out" ||
        problem="standard output: $(head -c 300 "$dir/stdout" | tr '\n' '/')"
    [ -n "$problem" ] || errors_as_expected "$dir/stderr" "$want_err" ||
        problem="standard error: $(head -c 300 "$dir/stderr" | tr '\n' '/')"
    if [ -n "$problem" ]; then
        echo "FAIL|$name|$problem (kept in $dir)"
    else
        echo "ok|$name|$outcome"
        rm -rf "$dir"
    fi
}

# Every worker has an Xvfb of its own and takes every WORKERS-th case.
worker() {
    local first=$1 i xvfb
    Xvfb -displayfd 5 -screen 0 "${W}x${H}x24" -nolisten tcp 5>"$T/display$first" 2>"$T/xvfb$first.log" &
    xvfb=$!
    wait_until 10 test -s "$T/display$first" || { echo "FAIL|worker $first|Xvfb did not start"; return; }
    export DISPLAY=":$(cat "$T/display$first")"
    for ((i = first; i < ${#CASES[@]}; i += WORKERS)); do
        run_case "$i"
    done
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
}

# Valid pictures far beyond what the game may hold, one of each kind, copied wherever a case needs them.
"$BUILD/kf_solid_picture" 8192 8192 "$T/huge.png"
"$BUILD/kf_solid_picture" 8192 8192 "$T/huge.jpg"

for ((w = 0; w < WORKERS; w++)); do
    worker "$w" >"$T/results$w" &
done
wait

cat "$T"/results* | sort -t'|' -k2 >"$T/matrix"
ran=$(grep -c '^ok|.*|ran' "$T/matrix" || true)
refused=$(grep -c '^ok|.*|refused' "$T/matrix" || true)
failed=$(grep -c '^FAIL' "$T/matrix" || true)
awk -F'|' '{ printf "%-4s %-48s %s\n", $1, $2, $3 }' "$T/matrix"
echo "broken environment: ${#CASES[@]} cases, $ran ran normally, $refused refused with one line, $failed failed"
if [ "$failed" -ne 0 ] || [ $((ran + refused)) -ne ${#CASES[@]} ]; then
    KEEP=1
    exit 1
fi
