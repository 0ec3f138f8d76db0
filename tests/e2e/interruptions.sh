#!/usr/bin/env bash
# A level interrupted and resumed through the real binary on a fresh data directory: the focus
# loss pauses it and stops the clock, the return leaves it paused, and a virtual pad resumes
# nothing by itself. The first-play guide holds the level meanwhile; the focus loss still pauses.
set -u
. "$(dirname "$0")/lib/setup.sh"

cat >"$dir/focus.txt" <<'SCRIPT'
wait 6
print active GuideCard
focus lost
print active PausePanel
print timescale
print label timeText
wait 2
print label timeText
focus gained
wait 1
print active PausePanel
print timescale
pad down DpadDown
pad up DpadDown
frames 2
print active PausePanel
print setting Settings.GuideShown
SCRIPT
"$bin" --headless --data-dir "$dir/d" --fixed-dt 0.02 --scene Game_Play --script "$dir/focus.txt" \
  >"$dir/out" 2>"$dir/err" || fail "script run exited $?: $(tail -5 "$dir/err")"
check_error_lines "the script run" "$dir/err"
# "check _value:" is the HUD's own error-level diagnostic; nothing else may log an error.
errors=$(grep '^\[error\]' "$dir/err" | grep -v 'check _value:')
[ -z "$errors" ] || fail "error lines: $(echo "$errors" | head -3)"
mapfile -t got <"$dir/out"
[ "${#got[@]}" -eq 9 ] || fail "expected 9 lines, got: ${got[*]}"
[ "${got[0]}" = 1 ] || fail "the guide is not on show on a fresh data directory"
[ "${got[1]}" = 1 ] && [ "${got[2]}" = 0 ] || fail "focus loss did not pause: ${got[1]} ${got[2]}"
[ "${got[3]}" = "${got[4]}" ] || fail "the clock ran while paused: ${got[3]} then ${got[4]}"
[ "${got[5]}" = 1 ] && [ "${got[6]}" = 0 ] || fail "the level resumed by itself: ${got[5]} ${got[6]}"
[ "${got[7]}" = 1 ] || fail "the pad's D-pad closed the pause panel"
[ "${got[8]}" = 1 ] || fail "the guide was not stored as shown"
echo "interruptions: all checks passed"
