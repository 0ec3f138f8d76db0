#!/usr/bin/env bash
# The real binary: headless frames, the progress command, and a script with a bad line.
set -u
. "$(dirname "$0")/lib/setup.sh"

"$bin" --headless --data-dir "$dir/d" --frames 10 2>"$dir/err" || fail "--headless --frames 10 exited $?: $(cat "$dir/err")"
check_error_lines "--headless --frames 10" "$dir/err"

"$bin" --data-dir "$dir/d" progress set LevelOpen 4 || fail "progress set exited $?"
[ "$("$bin" --data-dir "$dir/d" progress get LevelOpen)" = "4" ] || fail "progress get did not print 4"
"$bin" --data-dir "$dir/d" progress set LevelOpen 4x 2>/dev/null; [ $? -eq 2 ] || fail "a bad value must exit 2"

printf 'frames 2\nprint scene\njump 3\n' >"$dir/bad.txt"
"$bin" --headless --data-dir "$dir/d" --fixed-dt 0.02 --script "$dir/bad.txt" >"$dir/out" 2>"$dir/err"
[ $? -eq 2 ] || fail "a bad script line must exit 2"
grep -q "line 3" "$dir/err" || fail "the message must name line 3: $(cat "$dir/err")"
[ ! -s "$dir/out" ] || fail "a bad script must not run at all: $(cat "$dir/out")"

printf 'frames 3\nprint setting LevelOpen\nprint timescale\nwait 0.5\nprint setting Nothing\n' >"$dir/good.txt"
"$bin" --headless --data-dir "$dir/d" --fixed-dt 0.02 --script "$dir/good.txt" >"$dir/out" 2>"$dir/err" || fail "good script exited $?: $(cat "$dir/err")"
check_error_lines "the good script" "$dir/err"
[ "$(cat "$dir/out")" = "$(printf '4\n1\n0')" ] || fail "unexpected script output: $(cat "$dir/out")"

touch "$dir/file"
"$bin" --headless --data-dir "$dir/file/sub" --frames 1 2>"$dir/err"; [ $? -eq 1 ] || fail "an unusable data dir must exit 1"
grep -q "data directory" "$dir/err" || fail "the message must name the data directory"

"$bin" --frobnicate 2>/dev/null; [ $? -eq 2 ] || fail "an unknown option must exit 2"
echo "cli: all checks passed"
