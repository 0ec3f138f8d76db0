#!/bin/bash
# A real window under a private X server: the test program opens an AppShell window with a quad,
# xdotool clicks the quad, resizes the window and presses Escape; the program exits 0 only if the
# click reached engine input as finger 0 at that spot, engine.screen() followed the resize and
# Escape arrived as the back key. $1 is the game binary; the program sits beside it in tests/.
set -u
. "$(dirname "$0")/lib/error_lines.sh"

prog="${ROADMORPH_WINDOW_TEST:-$(dirname "$1")/tests/platform_window_click}"
if [ ! -x "$prog" ]; then
    echo "window test program not found: $prog"
    exit 1
fi
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=""
prog_pid=""
cleanup() {
    [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 5.
Xvfb -displayfd 5 -screen 0 1280x720x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:"; cat "$work/xvfb.log"
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# Under the sanitizer build the leak checker runs here as everywhere: the program keeps the
# libraries SDL loads at run time, so the blocks D-Bus and the drivers keep are suppressed by
# library (tests/sanitizers/lsan.supp, named by the asan test preset) and any other leak fails.
"$prog" >"$work/out" 2>"$work/err" &
prog_pid=$!
for _ in $(seq 200); do
    grep -q '^READY' "$work/out" && break
    kill -0 "$prog_pid" 2>/dev/null || break
    sleep 0.1
done
read -r _ x y < <(grep '^READY' "$work/out")
if [ -z "${x:-}" ]; then
    wait "$prog_pid"
    echo "the window never became ready (status $?):"
    cat "$work/out" "$work/err"
    prog_pid=""
    exit 1
fi

# Waits until the program prints a line starting with $1 (or ends).
await_line() {
    for _ in $(seq 100); do
        grep -q "^$1" "$work/out" && return 0
        kill -0 "$prog_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

xdotool mousemove "$x" "$y" click 1
if await_line CLICK; then
    xdotool search --sync --name '^Roadmorph$' windowsize %@ 800 450
    if await_line RESIZED; then
        xdotool key Escape
    fi
fi
wait "$prog_pid"
status=$?
prog_pid=""
cat "$work/out"
if [ "$status" -ne 0 ]; then
    echo "window click test failed with status $status"
    cat "$work/err"
    exit "$status"
fi
check_error_lines "the window program" "$work/err"
exit 0
