#!/usr/bin/env bash
# Every level can be won: the autopilot plays each level headless at a fixed step through the real
# binary, with the player's own inputs, and must win before the level's clock runs out.
# Usage: autopilot_levels.sh BINARY [LEVEL...]   (default: all ten levels)
set -u
. "$(dirname "$0")/lib/error_lines.sh"
bin="$1"
shift
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1 2 3 4 5 6 7 8 9 10)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
passed=0
for level in "${levels[@]}"; do
  data="$dir/level$level"
  "$bin" --data-dir "$data" progress set LevelNo "$level" >/dev/null || { echo "FAIL: progress set exited $?"; exit 1; }
  "$bin" --data-dir "$data" progress set LevelOpen "$level" >/dev/null || { echo "FAIL: progress set exited $?"; exit 1; }
  # The level's clock, as the game shows it at the start: "left/limit" in the time label.
  printf 'frames 2\nprint label timeText\n' >"$dir/clock.txt"
  clock=$("$bin" --headless --fixed-dt 0.02 --data-dir "$data" --scene Game_Play --script "$dir/clock.txt" 2>"$dir/clockerr")
  limit=${clock#*/}
  case "$limit" in
    '' | *[!0-9]*) echo "FAIL level $level: no level clock in the time label: '$clock' $(tail -3 "$dir/clockerr")"
                   failures=$((failures + 1)); continue ;;
  esac
  # Enough frames for the whole clock and a little more: a result must come from the game itself.
  frames=$(( (limit + 10) * 50 ))
  start=$(date +%s)
  "$bin" --headless --fixed-dt 0.02 --autopilot --data-dir "$data" --frames "$frames" \
    >"$dir/out$level" 2>"$dir/err$level"
  status=$?
  took=$(( $(date +%s) - start ))
  line=$(tail -n 1 "$dir/out$level")
  won_in=$(printf '%s\n' "$line" | sed -n "s/^level $level won in \([0-9.]*\) s$/\1/p")
  if [ $status -ne 0 ]; then
    echo "FAIL level $level: exit $status: $(tail -3 "$dir/err$level")"
    failures=$((failures + 1))
  elif ! errors=$(undeclared_error_lines "$dir/clockerr" "$dir/err$level"); then
    echo "FAIL level $level: error lines no rule asks for:"
    printf '%s\n' "$errors"
    failures=$((failures + 1))
  elif [ -z "$won_in" ]; then
    echo "FAIL level $level: $line"
    failures=$((failures + 1))
  elif ! awk -v t="$won_in" -v l="$limit" 'BEGIN { exit !(t <= l) }'; then
    echo "FAIL level $level: won after the clock ($won_in s of $limit s)"
    failures=$((failures + 1))
  elif [ "$(cat "$dir/out$level" | wc -l)" -ne 1 ]; then
    echo "FAIL level $level: expected one line, got: $(cat "$dir/out$level")"
    failures=$((failures + 1))
  else
    echo "ok level $level: $line (limit $limit s, ${took}s wall)"
    passed=$((passed + 1))
  fi
done
echo "autopilot: $passed passed, $failures failed"
[ $failures -eq 0 ]
