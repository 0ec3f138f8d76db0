#!/usr/bin/env bash
# A player's pause and resume in "Game_Play", driven by a UI script through the real binary.
set -u
. "$(dirname "$0")/lib/setup.sh"

"$bin" --data-dir "$dir/d" progress set LevelNo 2 || fail "progress set exited $?"
# A player who has seen the first-play guide (it holds the level while its cards show).
"$bin" --data-dir "$dir/d" progress set Settings.GuideShown 1 || fail "progress set exited $?"
cat >"$dir/pause.txt" <<'SCRIPT'
frames 2
print scene
tap OnButtonPause
print active PausePanel
print timescale
wait 2
print label timeText
tap OnButtonResumeLevel
print active PausePanel
print timescale
wait 1
print label timeText
print label remainiingEnemies
SCRIPT
"$bin" --headless --data-dir "$dir/d" --fixed-dt 0.02 --scene Game_Play --script "$dir/pause.txt" \
  >"$dir/out" 2>"$dir/err" || fail "script run exited $?: $(tail -5 "$dir/err")"
check_error_lines "the script run" "$dir/err"
expected=$(printf 'Game_Play\n1\n0\n179/180\n0\n1\n178/180\nRemaining Enemies : 0/ 3')
[ "$(cat "$dir/out")" = "$expected" ] || fail "unexpected output:
$(cat "$dir/out")
expected:
$expected"
echo "level_pause: all checks passed"
