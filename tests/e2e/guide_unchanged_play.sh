#!/usr/bin/env bash
# The first-play guide changes nothing a script sees: level 1 played by the same script on a
# fresh data directory (guide on screen) and on one where the guide was already shown prints the
# same lines.
set -u
. "$(dirname "$0")/lib/setup.sh"

cat >"$dir/play.txt" <<'SCRIPT'
wait 6
print active GuideCard
key down W
wait 1.5
key up W
tap OnRoboFireDown
tap RoboFireBtn
tap OncarClick
wait 4
tap OnCarFireDown
wait 2
print label timeText
print label remainiingEnemies
tap OnButtonPause
print active PausePanel
print timescale
SCRIPT
"$bin" --data-dir "$dir/seen" progress set Settings.GuideShown 1 || fail "progress set exited $?"
for d in fresh seen; do
  "$bin" --headless --data-dir "$dir/$d" --fixed-dt 0.02 --scene Game_Play --script "$dir/play.txt" \
    >"$dir/$d.out" 2>"$dir/$d.err" || fail "$d run exited $?: $(tail -3 "$dir/$d.err")"
  check_error_lines "the $d run" "$dir/$d.err"
done
[ "$(head -1 "$dir/fresh.out")" = 1 ] || fail "no guide on a fresh data directory"
[ "$(head -1 "$dir/seen.out")" = 0 ] || fail "the guide came back after it was shown"
diff <(tail -n +2 "$dir/fresh.out") <(tail -n +2 "$dir/seen.out") >"$dir/diff" ||
  fail "the guide changed play: $(cat "$dir/diff")"
echo "guide_unchanged_play: all checks passed"
