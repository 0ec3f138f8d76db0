#!/usr/bin/env bash
# The first-play guide holds level 1 still while its cards show: on a fresh data directory the
# clock stands at its start under the first card, a player who has seen the guide finds the
# clock running at the same moment, and once the guide is done the level runs as without it.
set -u
. "$(dirname "$0")/lib/setup.sh"

cat >"$dir/play.txt" <<'SCRIPT'
wait 6
print active GuideCard
print timescale
print label timeText
wait 3
print label timeText
wait 90
print active GuideCard
print timescale
SCRIPT
"$bin" --data-dir "$dir/seen" progress set Settings.GuideShown 1 || fail "progress set exited $?"
for d in fresh seen; do
  "$bin" --headless --data-dir "$dir/$d" --fixed-dt 0.02 --scene Game_Play --script "$dir/play.txt" \
    >"$dir/$d.out" 2>"$dir/$d.err" || fail "$d run exited $?: $(tail -3 "$dir/$d.err")"
  check_error_lines "the $d run" "$dir/$d.err"
done
mapfile -t fresh <"$dir/fresh.out"
mapfile -t seen <"$dir/seen.out"
[ "${fresh[0]}" = 1 ] && [ "${fresh[1]}" = 0 ] || fail "no held guide on a fresh data directory: ${fresh[*]}"
[ "${fresh[2]}" = "${fresh[3]}" ] || fail "the clock ran under the guide: ${fresh[2]} then ${fresh[3]}"
[ "${seen[0]}" = 0 ] && [ "${seen[1]}" = 1 ] || fail "the guide came back after it was shown: ${seen[*]}"
[ "${seen[2]}" != "${seen[3]}" ] || fail "the clock stood still without the guide: ${seen[2]}"
[ "${fresh[4]}" = 0 ] && [ "${fresh[5]}" = 1 ] || fail "the level did not run after the guide: ${fresh[*]}"
echo "guide_holds_play: all checks passed"
