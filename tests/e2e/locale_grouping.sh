#!/usr/bin/env bash
# Balances grouped by the player's locale: a German locale (compiled into a temporary directory)
# groups with dots, the C locale keeps the comma. Skipped (77) when no locale can be compiled.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

localedef -i de_DE -f UTF-8 "$dir/de_DE.UTF-8" >/dev/null 2>&1 || { echo "SKIP: localedef cannot build de_DE"; exit 77; }
"$bin" --data-dir "$dir/d" progress set XP 1234567 || fail "progress set exited $?"
printf 'frames 2\nprint label XPText\n' >"$dir/xp.txt"
run() { env "$@" "$bin" --headless --data-dir "$dir/d" --scene Start_menu --script "$dir/xp.txt" 2>"$dir/err"; }

got=$(run LOCPATH="$dir" LC_ALL=de_DE.UTF-8) || fail "German run exited $?: $(tail -3 "$dir/err")"
[ "$got" = "   1.234.567" ] || fail "German grouping: '$got'"
got=$(run LC_ALL= LC_NUMERIC=de_DE.UTF-8 LOCPATH="$dir") || fail "LC_NUMERIC run exited $?"
[ "$got" = "   1.234.567" ] || fail "LC_NUMERIC is not read: '$got'"
for c in C POSIX missing_XX.UTF-8; do
  got=$(run LC_ALL="$c") || fail "$c run exited $?"
  [ "$got" = "   1,234,567" ] || fail "$c keeps the comma: '$got'"
done
echo "locale_grouping: all checks passed"
