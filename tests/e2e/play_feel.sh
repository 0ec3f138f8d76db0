#!/usr/bin/env bash
# Turning, fingers and camera views of level 1 through the real binary: a slide across the turn
# strip turns the robot by more than half a turn, two fingers at once walk and turn, and a car
# drive with every CAM view logs no error.
set -u
. "$(dirname "$0")/lib/setup.sh"

"$bin" --data-dir "$dir/d" progress set LevelNo 1 >/dev/null || fail "progress set exited $?"
# A player who has seen the first-play guide (it holds the level while its cards show).
"$bin" --data-dir "$dir/d" progress set Settings.GuideShown 1 >/dev/null || fail "progress set exited $?"
cat >"$dir/play.txt" <<'SCRIPT'
wait 5.5
print yaw PlayerRobot
drag 720 986 1200 986 0.5
wait 0.1
print yaw PlayerRobot
print position PlayerRobot
touch down 0 260 820
touch down 1 900 986
frames 1
touch move 0 260 700
touch move 1 950 986
frames 1
touch move 1 1000 986
wait 1
touch up 1 1000 986
touch up 0 260 700
frames 2
print yaw PlayerRobot
print position PlayerRobot
tap OncarClick
wait 3
print active cars0
print position cars0
key down W
tap SwitchCamera
wait 5
tap SwitchCamera
wait 5
tap SwitchCamera
wait 5
tap SwitchCamera
wait 5
key up W
print position cars0
SCRIPT
"$bin" --headless --data-dir "$dir/d" --fixed-dt 0.02 --scene Game_Play --script "$dir/play.txt" \
  >"$dir/out" 2>"$dir/err" || fail "script run exited $?: $(tail -5 "$dir/err")"
check_error_lines "the script run" "$dir/err"
mapfile -t out <"$dir/out"
[ "${#out[@]}" -eq 8 ] || fail "expected 8 lines, got: ${out[*]}"
turn=$(awk -v a="${out[0]}" -v b="${out[1]}" 'BEGIN { d = b - a; while (d < 0) d += 360; print d }')
awk -v d="$turn" 'BEGIN { exit !(d >= 180 && d <= 200) }' || fail "a full strip slide turned $turn degrees"
turn=$(awk -v a="${out[1]}" -v b="${out[3]}" 'BEGIN { d = b - a; while (d < 0) d += 360; print d }')
awk -v d="$turn" 'BEGIN { exit !(d >= 35 && d <= 45) }' || fail "a 100-pixel slide beside the stick turned $turn degrees"
read -r x1 _ z1 <<<"${out[2]}"
read -r x2 _ z2 <<<"${out[4]}"
awk -v a="$x1" -v b="$z1" -v c="$x2" -v d="$z2" 'BEGIN { exit !((c-a)^2 + (d-b)^2 > 1) }' \
  || fail "the stick held with a second finger on the strip did not walk: ${out[2]} to ${out[4]}"
[ "${out[5]}" = 1 ] || fail "the car is not on show"
read -r x3 _ z3 <<<"${out[6]}"
read -r x4 _ z4 <<<"${out[7]}"
awk -v a="$x3" -v b="$z3" -v c="$x4" -v d="$z4" 'BEGIN { exit !((c-a)^2 + (d-b)^2 > 25) }' \
  || fail "the car did not drive: ${out[6]} to ${out[7]}"
# The form flag's own diagnostic line is part of the HUD's rules; anything else is a fault.
errors=$(grep '\[error\]' "$dir/err" | grep -v '^\[error\] check _value:')
[ -z "$errors" ] || fail "error lines in play: $(echo "$errors" | sort | uniq -c | head -5)"
echo "play_feel: all checks passed"
