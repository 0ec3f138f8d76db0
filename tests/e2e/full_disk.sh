#!/usr/bin/env bash
# Saved progress on a disk that is full, then read-only: a small tmpfs of our own. The game starts
# and plays with the notice up, `progress list` and `get` work, `set` and screenshots onto it fail
# with a message. Skips (77) where no tmpfs can be mounted (not root, or no mount rights).
set -u
bin="$1"
dir=$(mktemp -d)
mnt="$dir/mnt"
mkdir -p "$mnt"
cleanup() { umount "$mnt" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
if ! mount -t tmpfs -o size=512k tmpfs "$mnt" 2>/dev/null; then
    echo "full_disk: cannot mount a tmpfs here; skipped"
    exit 77
fi
fail() { echo "FAIL: $*"; exit 1; }
d="$mnt/data"

"$bin" --data-dir "$d" progress set TotalCash 400 || fail "seeding progress exited $?"
"$bin" --data-dir "$d" progress set LevelOpen 3 || fail "seeding progress exited $?"
dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null  # until the disk is full
[ "$(df --output=avail "$mnt" | tail -1 | tr -d ' ')" = "0" ] || fail "the tmpfs did not fill up"

out=$("$bin" --data-dir "$d" progress list 2>"$dir/err") || fail "progress list on a full disk exited $?: $(cat "$dir/err")"
[ "$out" = "$(printf 'LevelOpen 3\nTotalCash 400')" ] || fail "progress list printed '$out'"
[ "$("$bin" --data-dir "$d" progress get TotalCash 2>/dev/null)" = "400" ] || fail "progress get on a full disk"
"$bin" --data-dir "$d" progress set TotalCash 900 2>"$dir/err"; [ $? -eq 1 ] || fail "progress set on a full disk must exit 1"
grep -q "the disk is full" "$dir/err" || fail "the message must say the disk is full: $(cat "$dir/err")"

printf 'frames 3\nprint active noticePanel\nprint label noticeText\nprint setting TotalCash\n' >"$dir/notice.txt"
out=$("$bin" --headless --data-dir "$d" --fixed-dt 0.02 --scene Main_Menu --script "$dir/notice.txt" 2>"$dir/err") ||
    fail "the game on a full disk exited $?: $(cat "$dir/err")"
[ "$out" = "$(printf '1\nProgress could not be saved: the disk is full\n400')" ] || fail "notice script printed '$out'"
grep -q "disk I/O error" "$dir/err" && fail "the start must not fail with a bare I/O error: $(cat "$dir/err")"

"$bin" --headless --data-dir "$dir/elsewhere" --frames 2 --screenshot "$mnt/shot.png" 2>"$dir/err"
[ $? -ne 0 ] || fail "a screenshot onto a full disk must not exit 0"
[ ! -e "$mnt/shot.png" ] || fail "a failed screenshot must not leave a file behind"

# Room again: the next write saves, and what was on disk is intact.
rm -f "$mnt/filler"
"$bin" --data-dir "$d" progress set TotalCash 900 || fail "progress set after freeing space exited $?"
[ "$("$bin" --data-dir "$d" progress get LevelOpen)" = "3" ] || fail "progress on disk was damaged"

mount -o remount,ro "$mnt" || fail "cannot remount read-only"
out=$("$bin" --data-dir "$d" progress list 2>"$dir/err") || fail "progress list on a read-only disk exited $?: $(cat "$dir/err")"
[ "$out" = "$(printf 'LevelOpen 3\nTotalCash 900')" ] || fail "read-only list printed '$out'"
"$bin" --data-dir "$d" progress set TotalCash 1 2>/dev/null; [ $? -eq 1 ] || fail "progress set on a read-only disk must exit 1"
echo "full_disk: all checks passed"
