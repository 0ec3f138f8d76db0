#!/usr/bin/env bash
# The showroom on a 16:9 and a 20:9 screen through the real binary: `print layout` reports the
# widgets in reference pixels (the wide screen's safe area moves the corner buttons inwards), and
# a tap at SELECT's left end (x 720 to 1200 at 1920x1080) selects; no camera button lies under it.
set -u
. "$(dirname "$0")/lib/setup.sh"

cat >"$dir/layout.txt" <<'SCRIPT'
frames 2
print layout
SCRIPT
for shape in 1920x1080:40 2400x1080:130 1280x720:40; do
  size=${shape%%:*}
  left=${shape##*:}
  "$bin" --headless --data-dir "$dir/d" --fixed-dt 0.02 --window "$size" --scene Vehicle \
    --script "$dir/layout.txt" >"$dir/out" 2>"$dir/err" || fail "layout run at $size exited $?: $(tail -3 "$dir/err")"
    check_error_lines "the layout run at $size" "$dir/err"
  grep -qx "baCK $left 40 120 120 button" "$dir/out" || fail "baCK at $size:
$(cat "$dir/out")"
  grep -qx "buyText.*" "$dir/out" && fail "the locked car's price shows for an owned car at $size"
  grep -Eq '^Title [0-9]+ 40 640 90 label$' "$dir/out" || fail "no Title label at $size"
done

cat >"$dir/select.txt" <<'SCRIPT'
frames 2
tapxy 730 985
frames 2
print scene
SCRIPT
"$bin" --headless --data-dir "$dir/d" --fixed-dt 0.02 --window 1920x1080 --scene Vehicle \
  --script "$dir/select.txt" >"$dir/out" 2>"$dir/err" || fail "select run exited $?"
[ "$(cat "$dir/out")" = "Level_Selection" ] || fail "tap at SELECT's left end: $(cat "$dir/out")"
echo "screen_layout: all checks passed"
