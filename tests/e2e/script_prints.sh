#!/usr/bin/env bash
# The prints a page or harness uses to touch and watch the game: a UI object's centre in window
# pixels, a count of tagged objects and a tagged object's position, the fight's shot count,
# lock-on and hits taken; a missing one stops the run.
set -u
. "$(dirname "$0")/lib/setup.sh"

printf 'wait 1\nprint centre OnButtonPause\nprint tagged Player\nprint tagged NoSuchTag\nprint where Player\nprint shots\nprint lockon\nprint hits\n' >"$dir/ok.txt"
"$bin" --headless --fixed-dt 0.02 --window 1600x900 --data-dir "$dir/d" --scene Game_Play --script "$dir/ok.txt" \
  >"$dir/out" 2>"$dir/err" || fail "exited $?: $(tail -3 "$dir/err")"
check_error_lines "the script run" "$dir/err"
mapfile -t lines <"$dir/out"
[ ${#lines[@]} -eq 7 ] || fail "expected 7 lines, got: $(cat "$dir/out")"
read -r x y <<<"${lines[0]}"
awk -v x="$x" -v y="$y" 'BEGIN { exit !(x > 800 && x < 1600 && y >= 0 && y < 450) }' \
  || fail "the pause button should sit in the top right quarter of 1600x900: ${lines[0]}"
[ "${lines[1]}" = 1 ] || fail "one player expected: ${lines[1]}"
[ "${lines[2]}" = 0 ] || fail "nothing carries an unknown tag: ${lines[2]}"
[[ "${lines[3]}" =~ ^-?[0-9.e+-]+\ -?[0-9.e+-]+\ -?[0-9.e+-]+$ ]] || fail "position is not X Y Z: ${lines[3]}"
[ "${lines[4]}" = "0 0" ] || fail "no shot fired or landed yet: ${lines[4]}"
[[ "${lines[5]}" =~ ^[^\ ]+$ ]] || fail "lockon is an enemy's name or -: ${lines[5]}"
[ "${lines[6]}" = 0 ] || fail "no hit taken in the first second: ${lines[6]}"

printf 'print where NoSuchTag\n' >"$dir/bad.txt"
"$bin" --headless --data-dir "$dir/d" --scene Game_Play --script "$dir/bad.txt" >/dev/null 2>"$dir/err"
[ $? -eq 2 ] || fail "a missing tag must stop the run with status 2"
grep -q "no active object tagged 'NoSuchTag'" "$dir/err" || fail "no reason given: $(cat "$dir/err")"
echo "script_prints: all checks passed"
